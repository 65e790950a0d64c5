#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.hpp"
#include "platform/Ease.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class Transform;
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
    friend class TweenNode;

    // A playing tween's place in the update. Most running tweens are plain world-position moves
    // of one object; while a tween is one (`packed`), everything a frame of it needs is copied here,
    // so the update walks one flat array and never visits the node, which lies elsewhere on the heap.
    // The slot is then the truth for the elapsed time; the node settles before anything else
    // reads or changes it. Every other tween (and a packed one on its last frame) plays through its node.
    struct Slot {
        Transform* transform = nullptr;
        Liveness* targetAlive = nullptr;
        Liveness* ownerAlive = nullptr;
        double elapsed = 0;
        Vector3 from, to;
        float delay = 0;
        float duration = 0;
        Ease ease = DEFAULT_EASE;
        bool unscaled = false;
        bool packed = false;
    };

    void AdmitPending();
    static bool StepPacked(Slot& slot, float scaledDelta, float unscaledDelta);
    bool StepNode(std::size_t i, float scaledDelta, float unscaledDelta);
    void PackIfPlain(std::size_t i);
    void Unpack(TweenNode& node);
    double PackedElapsed(const TweenNode& node) const;
    void DropEnded();
    void Compact();
    void Prefetch(std::size_t i, std::size_t count) const;
    std::vector<std::shared_ptr<TweenNode>> Roots() const;
    void Index(const std::shared_ptr<TweenNode>& node);
    void SweepIndex();
    bool PlaysInTheSystem(const TweenNode& node) const;

    // In the order the tweens were admitted; a dropped tween leaves a hole (null node, unpacked
    // slot) until enough holes gather to be worth closing.
    std::vector<Slot> slots_;
    std::vector<std::shared_ptr<TweenNode>> nodes_;
    std::size_t holes_ = 0;
    std::vector<std::shared_ptr<TweenNode>> pending_;
    // Every tween built with a target, by target, so asking whether an object is being tweened costs
    // as much as that object's tweens and not as much as all of them (a stage of many items asks once
    // per item). Entries of tweens that are gone are dropped as the index is used.
    std::unordered_map<const void*, std::vector<std::weak_ptr<TweenNode>>> byTarget_;
    std::size_t sweptAt_ = 0;
    std::uint32_t seed_ = 12345u;
};

}  // namespace pobbin
