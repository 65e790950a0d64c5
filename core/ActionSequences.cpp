/*
 * Builds the hero's moves as tween sequences bound to the transform and returns them to the
 * caller. Then puts a step after the earlier ones, while With runs it beside the latest. Both
 * Movement forms take their landing point from Target and their arc from Jump, which Hop also uses
 * to land where it started.
 */
#include "core/ActionSequences.hpp"

#include "platform/Transform.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {

namespace {
// Shifts one axis and keeps the height; Up and unknown values take the default, +z. From (1, 0,
// 3), 2 to the Right gives (3, 0, 3).
Vector3 Target(const Transform& transform, float movement, Direction direction) {
    Vector3 p = Vector3Extensions::From(transform.position());
    switch (direction) {
        case Direction::Right: p.x += movement; break;
        case Direction::Down: p.z -= movement; break;
        case Direction::Left: p.x -= movement; break;
        default: p.z += movement; break;
    }
    return p;
}

// Shapes read the position when they are made, so their tweens start from there.
Tween Jump(Transform& transform, const Vector3& end, float power, float duration) {
    return Tweens::JumpTo(transform, end, power, 1, duration).StartNow();
}
}  // namespace

Sequence ActionSequences::Movement(Transform& transform, float movement, Direction direction, float jumpForce,
                                   float duration) {
    Sequence seq = Sequence::Create(&transform);
    seq.Then(Jump(transform, Target(transform, movement, direction), jumpForce, duration));
    return seq;
}

Sequence ActionSequences::Movement(Transform& transform, float movement, Direction direction, float jumpForce,
                                   float duration, float targetHeight) {
    Vector3 end = Target(transform, movement, direction);
    end.y = targetHeight;
    Sequence seq = Sequence::Create(&transform);
    seq.Then(Jump(transform, end, jumpForce, duration));
    return seq;
}

Sequence ActionSequences::Hop(Transform& transform, float force, float duration) {
    Sequence seq = Sequence::Create(&transform);
    seq.With(Jump(transform, transform.position(), force, duration));
    return seq;
}

Sequence ActionSequences::Rotate(Transform& transform, Direction direction, float duration) {
    Sequence seq = Sequence::Create(&transform);
    // An absolute yaw, not a turn added to the present one; it relies on the enumeration's
    // numbers, so Left (3) gives 270.
    float yaw = static_cast<float>(static_cast<int>(direction) * 90);
    seq.With(Tweens::RotateTo(transform, Quaternion::Euler(0, yaw, 0), duration));
    return seq;
}

Sequence ActionSequences::Warp(Transform& transform, const Vector3& targetPosition, float duration) {
    // Read once, before the rise changes it. The target's own y is ignored: from height 1 to (4,
    // 3, 2) the hero ends at (4, 1, 2).
    const float y0 = transform.position().y;
    Sequence seq = Sequence::Create(&transform);
    seq.Then(Tweens::MoveHeightTo(transform, y0 + 1, duration).StartNow());
    seq.With(Tweens::ScaleTo(transform, Vector3{0, 2, 0}, duration));
    seq.Then(Tweens::MoveTo(transform, Vector3{targetPosition.x, y0, targetPosition.z}, 0.01f));
    seq.Then(Tweens::MoveHeightTo(transform, y0, duration).Snapped());
    seq.With(Tweens::ScaleTo(transform, 1.0f, duration));
    return seq;
}

Sequence ActionSequences::Fall(Transform& transform, float duration) {
    Sequence seq = Sequence::Create(&transform);
    // Both tweens run together for twice the duration passed in, so 0.5 gives a one-second fall.
    seq.With(Tweens::MoveHeightTo(transform, FALL_HEIGHT, 2 * duration));
    seq.With(Tweens::ScaleTo(transform, 0.0f, 2 * duration));
    return seq;
}

}  // namespace pobbin
