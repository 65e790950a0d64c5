#pragma once
#include <cstdint>
#include <vector>

#include "platform/Vector3.hpp"

namespace pobbin {

// The curves behind the jump, kick and jitter tweens, as pure functions of eased progress (0..1),
// so their shapes can be checked without running a tween.
class TweenShapes {
public:
    // Height above the straight start-to-end line: `jumps` arcs of `power`, each peaking half-way.
    static float JumpLift(float progress, float power, int jumps);

    // Fraction of the kick applied at this progress: swings towards the kick and past the start,
    // dying out to exactly 0 at the end.
    static float KickWave(float progress, int vibrato, float elasticity);

    // The corner points of a jitter path: the first and last are zero, the others are jolts of
    // up to `strength` per axis whose directions turn back by up to `randomness` degrees each time.
    static std::vector<Vector3> JitterPath(const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                                           std::uint32_t seed);
    // The offset along such a path at this progress (straight lines between the corners).
    static Vector3 JitterOffset(const std::vector<Vector3>& path, float progress);
};

}  // namespace pobbin
