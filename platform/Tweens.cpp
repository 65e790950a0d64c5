/*
 * Builds tweens and hands them to the running engine's tween system. Each builder fills a
 * TweenNode with a channel, an end value and a duration, adds a shape or a getter and setter where
 * the channel needs one, and passes it to Launch, which queues it and wraps it in a Tween handle.
 * Transform tweens write through a stored pointer, while the others reach their value through the
 * caller's functions. The query and cancel calls at the end go straight to the system and find
 * tweens by the address of their target.
 */
#include "platform/Tweens.hpp"

#include <cmath>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Transform.hpp"
#include "platform/TweenNode.hpp"
#include "platform/TweenShapes.hpp"
#include "platform/TweenSystem.hpp"

namespace pobbin {

namespace {
// NaN fails the comparison and so becomes 0 along with negative values; infinity passes through
// unchanged.
float CheckedDuration(float duration) {
    if (duration >= 0) return duration;
    Log::Warning("tween", "a negative or invalid duration was treated as 0");
    return 0;
}

std::uint8_t AxisIndex(Axis axis) { return static_cast<std::uint8_t>(axis); }

// The system and the returned handle share ownership of the node, which is why Schedule gets a
// copy before the move. With no system running, the caller still gets a handle, but nothing plays
// the tween.
Tween Launch(std::shared_ptr<TweenNode> node) {
    if (TweenSystem* system = TweenSystem::Current()) system->Schedule(node);
    return Tween(std::move(node));
}

// Only the end is set here. The start value is left for TweenNode::CaptureStart, so a tween that
// waits before starting need not begin from where the transform was when it was built.
std::shared_ptr<TweenNode> TransformNode(Transform& t, TweenChannel channel, const TweenValue& end, float duration) {
    auto node = std::make_shared<TweenNode>();
    node->channel = channel;
    node->transform = &t;
    // The node holds a raw pointer to the transform; the scene object's token is what tells it
    // that the pointer is no longer usable.
    node->SetTarget(&t, t.gameObject().Life());
    node->to = end;
    node->duration = CheckedDuration(duration);
    return node;
}

Tween Build(Transform& t, TweenChannel channel, const TweenValue& end, float duration, std::uint8_t axis = 0) {
    auto node = TransformNode(t, channel, end, duration);
    node->axis = axis;
    return Launch(std::move(node));
}

std::shared_ptr<TweenNode> AccessNode(const TweenTarget& owner, TweenChannel channel, TweenNode::Access access,
                                      const TweenValue& end, float duration) {
    auto node = std::make_shared<TweenNode>();
    node->channel = channel;
    // An empty owner leaves targetKey null. The system does not index such a tween, so IsAnimating
    // and CancelAllOf cannot find it.
    if (!owner.empty()) node->SetTarget(owner.key, owner.life);
    if (!access.get || !access.set) {
        Log::Warning("tween", "a tween without a getter and a setter does nothing");
        // Cancelling the node instead of returning null keeps the callers simple: they launch it
        // as usual, and the system discards it at its next update because it is not in the Playing
        // state.
        node->EndQuietly();
    }
    node->access = std::make_unique<TweenNode::Access>(std::move(access));
    node->to = end;
    node->duration = CheckedDuration(duration);
    return node;
}

// Wraps typed functions so that the node deals only in TweenValue. T is named by the caller and
// fixes which reader `as` may point to: for Vector2, the setter's wrapper calls AsVector2 on the
// blended value and passes on the result.
template <typename T, typename Get, typename Set>
TweenNode::Access Adapt(Get get, Set set, T (TweenValue::*as)() const) {
    TweenNode::Access a;
    // An empty function must stay empty here. Wrapped in a lambda it would look callable,
    // AccessNode's check would pass, and the failure would come only when the tween called it.
    if (get) a.get = [get = std::move(get)] { return TweenValue::Of(get()); };
    if (set) a.set = [set = std::move(set), as](const TweenValue& v) { set((v.*as)()); };
    return a;
}

// The `to` value holds the kick vector itself, an offset and not a place to end at. The vibrato is
// stored as given; TweenShapes::KickWave raises anything below 1 to 1.
Tween Kick(Transform& t, TweenChannel channel, const Vector3& kick, float duration, int vibrato, float elasticity) {
    auto node = TransformNode(t, channel, TweenValue::Of(kick), duration);
    node->shape = std::make_unique<TweenNode::Shape>();
    node->shape->count = vibrato;
    node->shape->elasticity = elasticity;
    return Launch(std::move(node));
}
}  // namespace

Tween Tweens::MoveTo(Transform& t, const Vector3& end, float duration) {
    return Build(t, TweenChannel::Position, TweenValue::Of(end), duration);
}

Tween Tweens::LocalMoveTo(Transform& t, const Vector3& end, float duration) {
    return Build(t, TweenChannel::LocalPosition, TweenValue::Of(end), duration);
}

Tween Tweens::MoveAxisTo(Transform& t, Axis axis, float end, float duration) {
    // The single float lands in v[0] whichever axis is meant; the axis index, stored separately,
    // says which component it belongs to.
    return Build(t, TweenChannel::PositionAxis, TweenValue::Of(end), duration, AxisIndex(axis));
}

Tween Tweens::LocalMoveAxisTo(Transform& t, Axis axis, float end, float duration) {
    return Build(t, TweenChannel::LocalPositionAxis, TweenValue::Of(end), duration, AxisIndex(axis));
}

Tween Tweens::MoveHeightTo(Transform& t, float end, float duration) { return MoveAxisTo(t, Axis::Y, end, duration); }

Tween Tweens::LocalMoveHeightTo(Transform& t, float end, float duration) {
    return LocalMoveAxisTo(t, Axis::Y, end, duration);
}

Tween Tweens::RotateTo(Transform& t, const Quaternion& end, float duration) {
    // A quaternion must have unit length to stand for a pure rotation, so the caller's value is
    // normalized before it becomes the end of the blend.
    return Build(t, TweenChannel::Rotation, TweenValue::Of(end.Normalized()), duration);
}

Tween Tweens::RotateTo(Transform& t, const Vector3& eulerDegrees, float duration) {
    return RotateTo(t, Quaternion::Euler(eulerDegrees), duration);
}

Tween Tweens::LocalRotateTo(Transform& t, const Quaternion& end, float duration) {
    return Build(t, TweenChannel::LocalRotation, TweenValue::Of(end.Normalized()), duration);
}

Tween Tweens::LocalRotateTo(Transform& t, const Vector3& eulerDegrees, float duration) {
    return LocalRotateTo(t, Quaternion::Euler(eulerDegrees), duration);
}

Tween Tweens::ScaleTo(Transform& t, float uniform, float duration) {
    return ScaleTo(t, Vector3{uniform, uniform, uniform}, duration);
}

Tween Tweens::ScaleTo(Transform& t, const Vector3& end, float duration) {
    return Build(t, TweenChannel::LocalScale, TweenValue::Of(end), duration);
}

Tween Tweens::ScaleAxisTo(Transform& t, Axis axis, float end, float duration) {
    return Build(t, TweenChannel::LocalScaleAxis, TweenValue::Of(end), duration, AxisIndex(axis));
}

Tween Tweens::JumpTo(Transform& t, const Vector3& end, float power, int jumps, float duration) {
    // The correction is made before the node is built, so the stored count is at least 1: a call
    // with 0 or -3 jumps plays a single hop.
    if (jumps < 1) {
        Log::Warning("tween", "a jump needs at least one hop; using 1");
        jumps = 1;
    }
    auto node = TransformNode(t, TweenChannel::Jump, TweenValue::Of(end), duration);
    node->shape = std::make_unique<TweenNode::Shape>();
    node->shape->power = power;
    node->shape->count = jumps;
    return Launch(std::move(node));
}

Tween Tweens::KickPosition(Transform& t, const Vector3& kick, float duration, int vibrato, float elasticity) {
    return Kick(t, TweenChannel::KickPosition, kick, duration, vibrato, elasticity);
}

Tween Tweens::KickScale(Transform& t, const Vector3& kick, float duration, int vibrato, float elasticity) {
    return Kick(t, TweenChannel::KickScale, kick, duration, vibrato, elasticity);
}

Tween Tweens::JitterPosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    // A jitter has no end value, so `to` stays zero; the motion comes from the path in the shape.
    auto node = TransformNode(t, TweenChannel::Jitter, TweenValue{}, duration);
    node->snapped = snapping;
    node->shape = std::make_unique<TweenNode::Shape>();
    node->shape->count = vibrato;
    node->shape->randomness = randomness;
    node->shape->fadeOut = fadeOut;
    TweenSystem* system = TweenSystem::Current();
    // Each call to NextSeed moves the system's generator on, so the seed depends on how many were
    // drawn before. Building the same jitters in the same order repeats their paths. Without a
    // system the seed is 1.
    node->shape->seed = system ? system->NextSeed() : 1u;
    node->shape->path = TweenShapes::JitterPath(strength, vibrato, randomness, fadeOut, node->shape->seed);
    return Launch(std::move(node));
}

Tween Tweens::JitterPosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    return JitterPosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// The getter and setter run later, during updates, so whatever they capture must live as long as
// the owner's token reports it alive. With an empty owner there is no token to end the tween.
Tween Tweens::FloatTo(TweenTarget owner, std::function<float()> get, std::function<void(float)> set, float end,
                      float duration) {
    auto access = Adapt<float>(std::move(get), std::move(set), &TweenValue::AsFloat);
    return Launch(AccessNode(owner, TweenChannel::AccessFloat, std::move(access), TweenValue::Of(end), duration));
}

Tween Tweens::Vector2To(TweenTarget owner, std::function<Vector2()> get, std::function<void(const Vector2&)> set,
                        const Vector2& end, float duration) {
    auto access = Adapt<Vector2>(std::move(get), std::move(set), &TweenValue::AsVector2);
    return Launch(AccessNode(owner, TweenChannel::AccessVector2, std::move(access), TweenValue::Of(end), duration));
}

Tween Tweens::Vector3To(TweenTarget owner, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                        const Vector3& end, float duration) {
    auto access = Adapt<Vector3>(std::move(get), std::move(set), &TweenValue::AsVector3);
    return Launch(AccessNode(owner, TweenChannel::AccessVector3, std::move(access), TweenValue::Of(end), duration));
}

Tween Tweens::ColorTo(TweenTarget owner, std::function<Color()> get, std::function<void(const Color&)> set,
                      const Color& end, float duration) {
    auto access = Adapt<Color>(std::move(get), std::move(set), &TweenValue::AsColor);
    return Launch(AccessNode(owner, TweenChannel::AccessColor, std::move(access), TweenValue::Of(end), duration));
}

Tween Tweens::FadeTo(TweenTarget owner, std::function<Color()> get, std::function<void(const Color&)> set,
                     float alpha, float duration) {
    auto access = Adapt<Color>(std::move(get), std::move(set), &TweenValue::AsColor);
    // Only the alpha slot is filled. The three colour slots stay 0 and are not a target; the
    // AccessAlpha channel marks the difference from ColorTo, where all four count.
    TweenValue end;
    end.v[3] = alpha;
    return Launch(AccessNode(owner, TweenChannel::AccessAlpha, std::move(access), end, duration));
}

bool Tweens::IsAnimating(const TweenTarget& target) {
    // Checked before asking for the system, so a target made from a null pointer gets its answer
    // without a warning about a missing engine.
    if (!target.key) return false;
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsAnimating(target.key);
}

// Matching is by address, so pass the same object the tween was built on: the Transform for the
// transform tweens above. Tweens inside a sequence are stopped and counted one by one while the
// rest of it plays on. With `finish` they jump to their end; otherwise they stop where they are.
int Tweens::CancelAllOf(const TweenTarget& target, bool finish) {
    if (!target.key) return 0;
    TweenSystem* system = TweenSystem::Current();
    return system ? system->CancelAllOf(target.key, finish) : 0;
}

// Counts whole trees, unlike CancelAllOf: a sequence holding five tweens adds 1 to the result.
// Nothing is moved to its end value.
int Tweens::CancelAll() {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->CancelAll() : 0;
}

}  // namespace pobbin
