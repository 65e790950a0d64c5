#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.hpp"

namespace pobbin {

class TweenNode;

// Plays every tween of the running engine at the engine's tween step (after Update and the
// routines, before LateUpdate). Callbacks may build, cancel or finish tweens, and destroy objects,
// while the system is updating: new tweens wait for the next update.
class TweenSystem : public EngineSystem {
public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void OnTweenUpdate(float scaledDelta, float unscaledDelta) override;

    // The system of the running engine; null (with a warning) when there is none.
    static TweenSystem* Current();

    // Queues a built tween; it starts playing at the next update.
    void Schedule(std::shared_ptr<TweenNode> node);

    bool IsAnimating(const void* key) const;
    int CancelAllOf(const void* key, bool finish);
    int CancelAll();
    // Tweens waiting or playing (held ones included), not counting those nested in sequences.
    std::size_t liveCount() const;
    // Seeds for the random shapes, so a run of the game is repeatable.
    std::uint32_t NextSeed() { return seed_ = seed_ * 1664525u + 1013904223u; }

private:
    void AdmitPending();
    void DropEnded();
    void Prefetch(std::size_t i, std::size_t count) const;

    std::vector<std::shared_ptr<TweenNode>> active_;
    std::vector<std::shared_ptr<TweenNode>> pending_;
    std::uint32_t seed_ = 12345u;
};

}  // namespace pobbin
