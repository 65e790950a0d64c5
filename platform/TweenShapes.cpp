/*
 * Computes the offsets that jump, kick and jitter tweens add to their motion. The jump and kick
 * curves are closed formulas evaluated afresh for each progress value. Jitter takes two steps:
 * JitterPath first rolls the corner points from a seed, then JitterOffset reads a position between
 * them. No state is kept between calls, so equal arguments give equal results.
 */
#include "platform/TweenShapes.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/Quaternion.hpp"

namespace pobbin {

namespace {
constexpr float PI = 3.14159265358979323846f;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Draws points in a cube and keeps one inside the unit ball, so that corners of the cube are not
// favoured. Points near zero are rejected because dividing by their length would be unstable.
// After 16 misses it settles for a fixed direction, so the loop ends.
Vector3 RandomDirection(std::minstd_rand& rng) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int tries = 0; tries < 16; ++tries) {
        Vector3 v{unit(rng), unit(rng), unit(rng)};
        float m = v.SqrMagnitude();
        if (m > 1e-4f && m <= 1) return v / std::sqrt(m);
    }
    return Vector3::Right();
}

// Back the way it came, turned aside by up to maxDegrees about a random axis.
Vector3 TurnBack(const Vector3& previous, float maxDegrees, std::minstd_rand& rng) {
    // The cross product is perpendicular to the previous direction, so the rotation turns it by
    // the full angle. Parallel vectors give a zero axis, hence the two fallbacks; if Up is
    // parallel too, Right is perpendicular.
    Vector3 axis = Vector3::Cross(previous, RandomDirection(rng));
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(previous, Vector3::Up());
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Right();
    std::uniform_real_distribution<float> angle(-maxDegrees, maxDegrees);
    return Quaternion::AngleAxis(angle(rng), axis) * (-previous);
}
}  // namespace

float TweenShapes::JumpLift(float progress, float power, int jumps) {
    if (jumps < 1) jumps = 1;
    float p = Clamp01(progress);
    if (p >= 1) return 0;  // exactly on the end point, whatever rounding says
    // The fraction of hop is the place within the current arc: with 2 jumps, progress 0.25 gives
    // hop 0.5, q 0.5 and a lift of exactly power.
    float hop = p * static_cast<float>(jumps);
    float q = hop - std::floor(hop);
    return power * 4 * q * (1 - q);
}

float TweenShapes::KickWave(float progress, int vibrato, float elasticity) {
    float p = Clamp01(progress);
    int swings = std::max(1, vibrato);
    // Each swing is half a sine wave, so even-numbered swings go negative and are scaled by
    // elasticity. With 2 swings, progress 0.25 gives 0.75 and progress 0.75 gives -0.25 times
    // elasticity.
    float s = std::sin(PI * static_cast<float>(swings) * p);
    if (s < 0) s *= Clamp01(elasticity);
    return s * (1 - p);
}

std::vector<Vector3> TweenShapes::JitterPath(const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                                             std::uint32_t seed) {
    int jolts = std::max(1, vibrato);
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::minstd_rand rng(seed == 0 ? 1u : seed);
    std::vector<Vector3> path;
    path.reserve(static_cast<std::size_t>(jolts) + 2);
    path.push_back(Vector3::Zero());
    Vector3 direction = RandomDirection(rng);
    for (int k = 0; k < jolts; ++k) {
        // With 4 jolts and fading, the amplitudes are 1, 0.75, 0.5 and 0.25.
        float amplitude = fadeOut ? 1 - static_cast<float>(k) / static_cast<float>(jolts) : 1.0f;
        // Strength scales only the stored point; direction stays unscaled, so the next turn does
        // not depend on strength.
        path.push_back(Vector3::Scale(direction, strength) * amplitude);
        direction = TurnBack(direction, spread, rng);
    }
    path.push_back(Vector3::Zero());
    return path;
}

Vector3 TweenShapes::JitterOffset(const std::vector<Vector3>& path, float progress) {
    if (path.size() < 2) return Vector3::Zero();
    float p = Clamp01(progress);
    // Four jolts make 6 points and 5 segments, so progress 0.5 gives 2.5: half-way between points
    // 2 and 3.
    float along = p * static_cast<float>(path.size() - 1);
    auto i = static_cast<std::size_t>(along);
    // At progress 1 the index is the last point, and path[i + 1] would read past the end.
    if (i >= path.size() - 1) return path.back();
    return Vector3::LerpUnclamped(path[i], path[i + 1], along - static_cast<float>(i));
}

}  // namespace pobbin
