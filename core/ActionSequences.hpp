#pragma once
#include "core/Direction.hpp"
#include "platform/Sequence.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class Transform;

// The fixed tween shapes the hero moves with. Each makes a new sequence on the transform that starts
// at the next tween update; positions and heights are read when the shape is made.
struct ActionSequences {
    static Sequence Movement(Transform& transform, float movement, Direction direction,
                             float jumpForce, float duration);
    static Sequence Movement(Transform& transform, float movement, Direction direction,
                             float jumpForce, float duration, float targetHeight);
    static Sequence Hop(Transform& transform, float force, float duration);
    static Sequence Rotate(Transform& transform, Direction direction, float duration);
    static Sequence Warp(Transform& transform, const Vector3& targetPosition, float duration);
    static Sequence Fall(Transform& transform, float duration);

    static constexpr float FALL_HEIGHT = -40.0f;
};

}  // namespace pobbin
