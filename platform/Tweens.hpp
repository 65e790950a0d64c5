#pragma once
#include <functional>

#include "platform/Color.hpp"
#include "platform/Quaternion.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tween.hpp"
#include "platform/TweenTarget.hpp"
#include "platform/Vector2.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class Transform;

enum class Axis : std::uint8_t { X, Y, Z };

// Builds tweens. Every tween starts at the next tween update (see Tween) with DEFAULT_EASE on
// scaled game time. Transform tweens end quietly when the transform's scene object is destroyed.
// World-space tweens read and write world values, so they stay right under a moving parent.
class Tweens {
public:
    // Position.
    static Tween MoveTo(Transform& transform, const Vector3& end, float duration);
    static Tween LocalMoveTo(Transform& transform, const Vector3& end, float duration);
    // One axis alone; the other two are left to whoever else moves them.
    static Tween MoveAxisTo(Transform& transform, Axis axis, float end, float duration);
    static Tween LocalMoveAxisTo(Transform& transform, Axis axis, float end, float duration);
    static Tween MoveHeightTo(Transform& transform, float end, float duration);
    static Tween LocalMoveHeightTo(Transform& transform, float end, float duration);

    // Rotation to an absolute orientation, always the shortest way round.
    static Tween RotateTo(Transform& transform, const Quaternion& end, float duration);
    static Tween RotateTo(Transform& transform, const Vector3& eulerDegrees, float duration);
    static Tween LocalRotateTo(Transform& transform, const Quaternion& end, float duration);
    static Tween LocalRotateTo(Transform& transform, const Vector3& eulerDegrees, float duration);

    // Local scale.
    static Tween ScaleTo(Transform& transform, float uniform, float duration);
    static Tween ScaleTo(Transform& transform, const Vector3& end, float duration);
    static Tween ScaleAxisTo(Transform& transform, Axis axis, float end, float duration);

    // World position in `jumps` hops: x and z go straight to `end` with the tween's ease; the height
    // follows the straight line plus an arc of `power` per hop, peaking half-way through each hop.
    static Tween JumpTo(Transform& transform, const Vector3& end, float power, int jumps, float duration);

    // A blow that springs back: the local position (or scale) swings towards start + kick and back,
    // `vibrato` swings in all, dying out, and rests on the start value at the end. Elasticity 0..1
    // is how far the swings go past the start on the way back (0: never, 1: as far as the kick).
    static Tween KickPosition(Transform& transform, const Vector3& kick, float duration, int vibrato = 10,
                              float elasticity = 1);
    static Tween KickScale(Transform& transform, const Vector3& kick, float duration, int vibrato = 10,
                           float elasticity = 1);

    // Random trembling of the local position around its start, `vibrato` jolts in all, each up to
    // `strength` per axis; randomness (degrees, 0..180) is how far each jolt's direction may stray
    // from straight back. With fadeOut the jolts shrink to nothing; it always ends on the start value.
    static Tween JitterPosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween JitterPosition(Transform& transform, float duration, float strength, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);

    // Any value reached through a getter and a setter: image and text colours, material colours,
    // canvas group opacity, fill amounts, sizes and anchored positions of interface elements.
    // The owner's death ends the tween quietly, before the setter could touch a dead object.
    static Tween FloatTo(TweenTarget owner, std::function<float()> get, std::function<void(float)> set, float end,
                         float duration);
    static Tween Vector2To(TweenTarget owner, std::function<Vector2()> get, std::function<void(const Vector2&)> set,
                           const Vector2& end, float duration);
    static Tween Vector3To(TweenTarget owner, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                           const Vector3& end, float duration);
    static Tween ColorTo(TweenTarget owner, std::function<Color()> get, std::function<void(const Color&)> set,
                         const Color& end, float duration);
    // The alpha of a colour alone; red, green and blue are read fresh and left as they are.
    static Tween FadeTo(TweenTarget owner, std::function<Color()> get, std::function<void(const Color&)> set,
                        float alpha, float duration);

    // Whether a tween that is waiting, playing or held animates the target (also inside sequences).
    static bool IsAnimating(const TweenTarget& target);
    // Cancels (or finishes) every tween of the target; inside a sequence only that tween is skipped.
    // Returns how many tweens it stopped.
    static int CancelAllOf(const TweenTarget& target, bool finish = false);
    // Cancels every tween there is.
    static int CancelAll();
};

}  // namespace pobbin
