#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Vector3.hpp"
#include "platform/render/Renderer.hpp"

namespace pobbin {

// Sparks, dust and glows: camera-facing sprites simulated on game time (they freeze while the game
// is paused) in Update, so the headless backend runs the same simulation the window draws.
// A burst fires each time the system plays (and each loop); the rate emits continuously.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
    };

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;        // seconds of one cycle
    float rateOverTime = 0;    // particles per second while playing
    int burstCount = 10;       // particles at the start of each cycle
    float startLifetime = 0.8f;
    float startSpeed = 3;
    float startSize = 0.25f;
    float endSizeFactor = 0.2f;  // size at the end of life, relative to the start
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vector3 gravity{0, -4, 0};
    float drag = 1.5f;        // per second, slows particles down
    float shapeRadius = 0.2f; // particles start within this sphere around the object
    float coneAngle = 60;     // degrees around the object's up in which particles leave (180 = all round)
    int maxParticles = 256;
    std::string sprite = "soft-dot";
    bool additive = false;    // glows add light instead of covering what is behind

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetSeed(std::uint32_t seed) { random_ = seed ? seed : 1; }
    // The look of a particle at its age: colours and sizes blend from start to end over its life.
    Color ColorOf(const Particle& p) const { return Color::LerpUnclamped(startColor, endColor, p.age / p.lifetime); }
    float SizeOf(const Particle& p) const { return p.size * (1 + (endSizeFactor - 1) * (p.age / p.lifetime)); }

    void Awake() override;
    void Update() override;
    // Advances the simulation by dt seconds (Update calls it with the game's frame step).
    void Simulate(float dt);

private:
    float Random01();
    Vector3 RandomDirection();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace pobbin
