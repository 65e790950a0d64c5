#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Ease.hpp"
#include "platform/Quaternion.hpp"
#include "platform/Ref.hpp"
#include "platform/Tween.hpp"
#include "platform/Vector2.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class Transform;
class TweenSystem;

// Frame times are sums of float steps; a hair short of the end still counts as the end.
inline constexpr double TWEEN_TIME_EPS = 1e-6;

// Up to four floats: a float, a Vector2, a Vector3, a colour or a quaternion, stored flat so one
// tween type can animate any of them without a per-property class.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    static TweenValue Of(float f) { return {{f, 0, 0, 0}}; }
    static TweenValue Of(const Vector2& a) { return {{a.x, a.y, 0, 0}}; }
    static TweenValue Of(const Vector3& a) { return {{a.x, a.y, a.z, 0}}; }
    static TweenValue Of(const Quaternion& q) { return {{q.x, q.y, q.z, q.w}}; }
    static TweenValue Of(const Color& c) { return {{c.r, c.g, c.b, c.a}}; }
    float AsFloat() const { return v[0]; }
    Vector2 AsVector2() const { return {v[0], v[1]}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    Quaternion AsQuaternion() const { return {v[0], v[1], v[2], v[3]}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

// What a tween writes to. Transform channels are handled directly (they are the bulk of all tweens);
// the Access channels go through the getter and setter the tween was built with.
enum class TweenChannel : std::uint8_t {
    Sequence,
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    LocalScale,
    LocalScaleAxis,
    Jump,
    KickPosition,
    KickScale,
    Jitter,
    AccessFloat,
    AccessVector2,
    AccessVector3,
    AccessColor,
    AccessAlpha,
};

enum class TweenState : std::uint8_t { Playing, Completed, Cancelled };

// The guard handed down one update of a root tween: a callback that cancels, finishes or replays the
// root bumps its epoch, and everything still running for the old epoch stops touching the tree.
struct TweenPass {
    const class TweenNode* root;
    std::uint32_t epoch;
    bool Aborted() const;
};

// One tween or sequence. Only the tween library touches it; games hold Tween handles.
class TweenNode {
public:
    // Hot: read every update of a transform tween, kept together at the front of the node.
    TweenChannel channel = TweenChannel::Sequence;
    TweenState state = TweenState::Playing;
    Ease ease = DEFAULT_EASE;
    LoopStyle loopStyle = LoopStyle::Repeat;
    std::uint8_t axis = 0;
    bool held = false;
    bool started = false;
    bool everStarted = false;
    bool startFixed = false;
    bool snapped = false;
    bool unscaled = false;
    bool nested = false;     // placed in a sequence, which drives it
    bool scheduled = false;  // in the system's lists
    int loops = 1;
    std::uint32_t epoch = 0;
    float delay = 0;
    float duration = 0;
    double elapsed = 0;
    Transform* transform = nullptr;
    Liveness* targetAlive = nullptr;  // cached from targetLife, which keeps it valid
    Liveness* ownerAlive = nullptr;   // cached from ownerLife
    TweenValue from, to;
    // While set, the system plays this tween from its packed list and `elapsed` above is stale:
    // anything that reads or changes the tween settles it first (see Settle).
    TweenSystem* packedIn = nullptr;
    std::size_t slot = 0;  // its place in that list, valid while packedIn is set

    // Cold.
    int round = 0;  // the loop round reached, for sequences
    const void* targetKey = nullptr;
    std::weak_ptr<TweenNode> parent;  // the sequence it was placed into
    std::shared_ptr<Liveness> targetLife;
    std::shared_ptr<Liveness> ownerLife;
    std::function<void()> onDone;

    struct Shape {
        float power = 0;
        int count = 1;
        float elasticity = 1;
        float randomness = 90;
        bool fadeOut = true;
        std::uint32_t seed = 1;
        std::vector<Vector3> path;
    };
    struct Access {
        std::function<TweenValue()> get;
        std::function<void(const TweenValue&)> set;
    };
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenNode> node;  // null for a callback
        std::function<void()> call;
        bool fired = false;
    };
    std::unique_ptr<Shape> shape;
    std::unique_ptr<Access> access;
    std::vector<Entry> entries;   // sequences: by time, ties in the order added
    double lastPlaced = 0;        // where With puts the next tween

    bool IsSequence() const { return channel == TweenChannel::Sequence; }
    bool TargetsAlive() const {
        return (!targetAlive || targetAlive->alive) && (!ownerAlive || ownerAlive->alive);
    }
    void SetTarget(const void* key, std::shared_ptr<Liveness> life);
    void SetOwner(std::shared_ptr<Liveness> life);
    // Delay plus every round; infinity for LOOP_FOREVER.
    double Span() const;

    // Moves the node to `time` seconds of its own clock, applying values and running callbacks.
    void Advance(double dt, TweenPass& pass) { SeekTo(elapsed + dt, pass); }
    void SeekTo(double time, TweenPass& pass);
    // Reads the start value from the target (unless it was fixed at build time).
    void CaptureStart();
    // Jumps to the end, running what is still due. For a node looping for ever: the end of this round.
    void FinishNow();
    // Back to the start values, ready to play again.
    void Rewind();
    void EndQuietly() {
        Settle();
        state = TweenState::Cancelled;
    }
    // Takes the tween off the system's packed path, bringing its own fields up to date, so it can
    // be changed freely; the system packs it again once it plays plainly.
    void Settle();
    // Seconds into the tween, also while it is packed.
    double CurrentElapsed() const;

private:
    void SeekProperty(double time, TweenPass& pass);
    void SeekSequence(double time, TweenPass& pass);
    void SeekEntries(double inner, bool forward, TweenPass& pass);
    void SeekEntriesBack(double inner, TweenPass& pass);
    void Rearm();
    void Begin();
    void Complete(TweenPass& pass);
    float RoundProgress(double local, bool done) const;
    void Apply(float eased);
    void ApplyTransform(float eased);
    void ApplyAccess(float eased);
    TweenValue Blend(float eased) const;
    Vector3 BlendVector3(float eased) const;
};

}  // namespace pobbin
