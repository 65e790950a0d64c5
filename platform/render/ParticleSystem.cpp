/*
 * Emits particles, moves them and drops them when their lifetime ends. Play starts a cycle with a
 * burst; Update then feeds the frame step to Simulate, which ages and moves existing particles
 * before emitting new ones. Stopping ends emission while living particles finish, unless they are
 * cleared.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"

namespace pobbin {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and each system replays the same sparks for the same seed.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::RandomDirection() {
    float maxAngle = std::clamp(coneAngle, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180;
    // Uniform over the spherical cap around +y.
    float cosMax = std::cos(maxAngle);
    // Equal steps in height cover equal areas of a sphere. A coneAngle of 60 gives y from 0.5 to
    // 1.
    float y = 1 - Random01() * (1 - cosMax);
    float r = std::sqrt(std::max(0.0f, 1 - y * y));
    float phi = Random01() * 2 * std::numbers::pi_v<float>;
    return transform().TransformDirection({r * std::cos(phi), y, r * std::sin(phi)});
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Log::Warning("render", "ParticleSystem::Emit was asked for a negative count; nothing emitted");
        return;
    }
    const Vector3 origin = transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        Vector3 dir = RandomDirection();
        // The cube root spreads particles evenly through the volume instead of crowding the
        // centre.
        p.position = origin + dir * (shapeRadius * std::cbrt(Random01()));
        p.velocity = dir * (startSpeed * (0.6f + 0.4f * Random01()));
        // The floor keeps ColorOf and SizeOf from dividing by zero.
        p.lifetime = std::max(0.01f, startLifetime * (0.75f + 0.25f * Random01()));
        p.size = startSize * (0.7f + 0.3f * Random01());
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Clamped so that a long step stops a particle rather than reversing it.
    float damping = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * damping;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;

    // Carries fractions between frames: at 0.4 per step, the third reaches 1.2, emits one and
    // keeps 0.2.
    emitDebt_ += rateOverTime * dt;
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);

    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot: 1.03 of a 1 second cycle continues at 0.03. A step spanning
            // several cycles fires one burst.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 0.01f));
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

}  // namespace pobbin
