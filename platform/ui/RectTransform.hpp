#pragma once
#include <array>

#include "platform/Component.hpp"
#include "platform/Vector2.hpp"
#include "platform/ui/Rect.hpp"

namespace pobbin {

class Canvas;
class SceneObject;

enum class RectAxis { Horizontal, Vertical };

// The rectangle of a user-interface element, placed inside its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle) pick a point, or a stretched box, in the parent; the
// anchored position moves the pivot away from that point; sizeDelta is the size beyond the anchor
// box (the plain size when both anchors coincide). The pivot (0..1 of the own rectangle) is the
// point the element is placed, scaled and rotated about.
//
// Scale and rotation are the scene object's Transform local scale and z rotation, so the ordinary
// scale and rotation tweens work on elements. The Transform's local x and y hold the pivot's offset
// from the parent's pivot; writes to them (a "local position" tween) are taken over as a new
// anchored position the next time the layout is read.
//
// Canvas units: the canvas's own units (screen pixels divided by its scale factor).
// Screen coordinates: pixels from the lower-left corner, y upwards.
class RectTransform : public Component {
public:
    // The rect transform of an object, added when it has none.
    static RectTransform& Of(SceneObject& object);

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }
    void SetAnchoredPosition(const Vector2& v);
    // Changes sizeDelta so the rectangle's extent on one axis becomes size, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Both axes at once.
    void SetSize(const Vector2& size);

    // The rectangle in the element's own units, relative to its pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners on the screen in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Screen point to the element's own units (relative to its pivot); false when the element has no area.
    bool ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // The root canvas the element belongs to, or null when it is not under one.
    Canvas* canvas() const;

    // The frame's layout pass walks only what is shown, so an element coming into view catches up
    // with its parent's rectangle here (the screen may have changed size while it was hidden).
    void OnEnable() override;

    // Placement resolved for drawing and ray tests: an affine map from the element's own units to
    // screen pixels, and its rectangle. Computed from the root canvas down on each call.
    struct Placement {
        float m[6] = {1, 0, 0, 1, 0, 0};  // screen = (m0*x + m2*y + m4, m1*x + m3*y + m5)
        Rect rect;
        Vector2 Apply(const Vector2& p) const { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }
    };
    Placement ResolvePlacement() const;

    // Placement of an object from its parent's placement (used by walks from the canvas down);
    // objects without a rect transform pass their parent's rectangle through unchanged.
    static Placement ResolveChild(const Placement& parent, SceneObject& child);
    // The same for an object known to lie under a canvas (so it is no root canvas itself).
    static Placement ResolveNested(const Placement& parent, SceneObject& child);
    // Placement of any object in a user-interface tree (the screen for objects outside canvases).
    static Placement ResolveObject(SceneObject& object);
    static bool ScreenToLocal(const Placement& placement, const Vector2& screenPoint, Vector2& local);

private:
    Rect RectFor(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // The pivot's offset from the parent's pivot, in parent units.
    Vector2 LocalPivotPositionFor(const Rect& parentRect) const;
    // Takes a Transform local-position write into the anchored position, then mirrors it back.
    void SyncWithTransform(const Rect& parentRect) const;
    Rect ParentRect() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 lastWrittenLocal_{};
};

}  // namespace pobbin
