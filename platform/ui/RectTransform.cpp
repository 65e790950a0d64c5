/*
 * Works out where user-interface elements sit on the screen, as an affine map plus a rectangle for
 * each. A resolve finds the topmost canvas, climbs to it by recursion and composes the maps on the
 * way back down; without a canvas it starts from the screen. Each step also syncs the element's
 * anchored position with its Transform's local position, so even a const query may write to the
 * Transform. The setters rely on that sync too, running it before and after their change against
 * one parent rectangle.
 */
#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/Canvas.hpp"

namespace pobbin {

namespace {

using Placement = RectTransform::Placement;

// The result's rect stays at its default; the caller fills it in.
Placement Compose(const Placement& parent, const Vector2& offset, float radians, const Vector2& scale) {
    // parent * translate(offset) * rotate(radians) * scale(scale)
    float c = std::cos(radians), s = std::sin(radians);
    // (a, b) is where the x axis lands and (cc, d) the y axis. A quarter turn with scale (2, 3)
    // gives (0, 2) and (-3, 0).
    float a = c * scale.x, b = s * scale.x, cc = -s * scale.y, d = c * scale.y;
    const float* p = parent.m;
    Placement out;
    out.m[0] = p[0] * a + p[2] * b;
    out.m[1] = p[1] * a + p[3] * b;
    out.m[2] = p[0] * cc + p[2] * d;
    out.m[3] = p[1] * cc + p[3] * d;
    // The offset goes through the parent's map only, so the element's own scale and rotation turn
    // about its pivot without moving it.
    Vector2 t = parent.Apply(offset);
    out.m[4] = t.x;
    out.m[5] = t.y;
    return out;
}

float ZRotationRadians(const Transform& t) {
    const Quaternion& q = t.localRotation();
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0;  // nearly every element; spares the trigonometry
    Vector3 right = t.localRotation() * Vector3::Right();
    return std::atan2(right.y, right.x);
}

// The origin is the middle of the screen: at 800 by 600 the rect starts at (-400, -300), which
// maps to pixel (0, 0).
Placement ScreenPlacement() {
    Placement p;
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    p.m[4] = w * 0.5f;
    p.m[5] = h * 0.5f;
    p.rect = Rect(-w * 0.5f, -h * 0.5f, w, h);
    return p;
}

Placement CanvasPlacement(const Canvas& canvas) {
    Placement p;
    float k = canvas.scaleFactor();
    p.m[0] = p.m[3] = k;
    p.m[4] = static_cast<float>(Screen::width) * 0.5f;
    p.m[5] = static_cast<float>(Screen::height) * 0.5f;
    p.rect = canvas.rect();
    return p;
}

Canvas* RootCanvasOn(const SceneObject& o) {
    Canvas* c = o.GetComponent<Canvas>();
    return (c && c->isRootCanvas()) ? c : nullptr;
}

}  // namespace

Placement RectTransform::ResolveChild(const Placement& parent, SceneObject& child) {
    if (Canvas* c = RootCanvasOn(child)) return CanvasPlacement(*c);
    return ResolveNested(parent, child);
}

// Below a canvas nothing is a root canvas, so a walk from the canvas down skips that search: it
// climbs to the top for every object and was most of the cost of a frame's layout.
Placement RectTransform::ResolveNested(const Placement& parent, SceneObject& child) {
    RectTransform* rt = child.GetComponent<RectTransform>();
    // The object's own Transform offset, scale and rotation are ignored here too.
    if (!rt) return parent;
    Vector2 offset = rt->LocalPivotPositionFor(parent.rect);
    const Transform& t = child.transform();
    Vector3 s = t.localScale();
    Placement out = Compose(parent, offset, ZRotationRadians(t), {s.x, s.y});
    out.rect = rt->RectFor(parent.rect);
    return out;
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    RectTransform* rt = object.AddComponent<RectTransform>();
    rt->SyncWithTransform(rt->ParentRect());  // local position reads right from the start
    return *rt;
}

// The pivot is the origin of the result. Anchors 0 to 1 in a parent 200 wide with sizeDelta -20
// give width 180, and pivot 0.5 puts x at -90.
Rect RectTransform::RectFor(const Rect& parentRect) const {
    Vector2 size{(anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x,
                 (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y};
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// The point at the pivot's fraction of the anchor box. With parent x -100, width 200, anchors 0 to
// 0.5 and pivot 0.5, that is -100 + 100 * 0.5 = -50. When both anchors coincide the box is empty
// and the pivot drops out.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 boxMin{parentRect.x + anchorMin_.x * parentRect.width, parentRect.y + anchorMin_.y * parentRect.height};
    Vector2 box{(anchorMax_.x - anchorMin_.x) * parentRect.width, (anchorMax_.y - anchorMin_.y) * parentRect.height};
    return {boxMin.x + box.x * pivot_.x, boxMin.y + box.y * pivot_.y};
}

Vector2 RectTransform::LocalPivotPositionFor(const Rect& parentRect) const {
    SyncWithTransform(parentRect);
    return AnchorReference(parentRect) + anchoredPosition_;
}

// A local position differing from the last one written here came from outside and wins. With
// reference -50 and anchored x 10, local x is -40; a tween writing -20 makes the anchored x 30. If
// the reference then moves to -100, local still matches, so 30 is kept and -70 is written.
void RectTransform::SyncWithTransform(const Rect& parentRect) const {
    Transform& t = gameObject().transform();
    Vector3 local = t.localPosition();
    Vector2 reference = AnchorReference(parentRect);
    if (Vector2(local.x, local.y) != lastWrittenLocal_) anchoredPosition_ = Vector2(local.x, local.y) - reference;
    Vector2 wanted = reference + anchoredPosition_;
    if (wanted != Vector2(local.x, local.y)) t.SetLocalPosition({wanted.x, wanted.y, local.z});
    lastWrittenLocal_ = wanted;
}

Placement RectTransform::ResolvePlacement() const { return ResolveObject(gameObject()); }

namespace {
// From the root canvas (or the screen, outside any canvas) down to object.
Placement ResolveFrom(const Canvas* root, SceneObject& object) {
    // Tested before climbing, so nothing above the root canvas affects the result.
    if (root && &root->gameObject() == &object) return CanvasPlacement(*root);
    Transform* parent = object.transform().parent();
    Placement p = parent ? ResolveFrom(root, parent->gameObject()) : ScreenPlacement();
    return RectTransform::ResolveNested(p, object);
}
}  // namespace

// The outermost canvas above is the root one; finding it first keeps a resolve to one climb (asking
// every level whether it is a root canvas climbed again from each).
Placement RectTransform::ResolveObject(SceneObject& object) {
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return ResolveFrom(root, object);
}

Rect RectTransform::ParentRect() const {
    Transform* parent = gameObject().transform().parent();
    return parent ? ResolveObject(parent->gameObject()).rect : ScreenPlacement().rect;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncWithTransform(ParentRect());
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Rect parentRect = ParentRect();
    // Absorbs a pending outside write first; otherwise the sync below would take that write as new
    // and overwrite v.
    SyncWithTransform(parentRect);
    anchoredPosition_ = v;
    SyncWithTransform(parentRect);
}

// Changing anchors or the pivot keeps the anchored position, as layout code expects.
void RectTransform::SetAnchorMin(const Vector2& v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(const Vector2& v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Rect parentRect = ParentRect();
    // A pending outside write must be measured against the old anchors, before they change.
    SyncWithTransform(parentRect);
    anchorMin_ = min;
    anchorMax_ = max;
    SyncWithTransform(parentRect);
}

// The rectangle shifts about the kept position: 100 wide with coinciding anchors, going from pivot
// 0.5 to 0 moves its span from -50..50 to 0..100.
void RectTransform::SetPivot(const Vector2& v) {
    Rect parentRect = ParentRect();
    SyncWithTransform(parentRect);
    pivot_ = v;
    SyncWithTransform(parentRect);
}

// Inverts RectFor: size 50 with anchors 0 to 1 in a parent 200 wide stores -150. The extent holds
// until the parent's size changes, unless the anchors coincide on that axis. No sync is needed, as
// the size plays no part in AnchorReference.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect parentRect = ParentRect();
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentRect.width;
    else
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentRect.height;
}

void RectTransform::SetSize(const Vector2& size) {
    SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

Rect RectTransform::rect() const { return ResolvePlacement().rect; }

// Corners are named in the element's own frame, so after a half turn the first one appears at the
// upper right.
std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Placement p = ResolvePlacement();
    const Rect& r = p.rect;
    return {p.Apply({r.xMin(), r.yMin()}), p.Apply({r.xMin(), r.yMax()}), p.Apply({r.xMax(), r.yMax()}),
            p.Apply({r.xMax(), r.yMin()})};
}

bool RectTransform::ScreenPointToLocal(const Vector2& screenPoint, Vector2& local) const {
    return ScreenToLocal(ResolvePlacement(), screenPoint, local);
}

bool RectTransform::ScreenToLocal(const Placement& p, const Vector2& screenPoint, Vector2& local) {
    const float* m = p.m;
    float det = m[0] * m[3] - m[2] * m[1];
    // A zero scale on either axis flattens the map and leaves no inverse; local is then left
    // untouched.
    if (std::fabs(det) < 1e-12f) return false;
    float x = screenPoint.x - m[4], y = screenPoint.y - m[5];
    local = {(m[3] * x - m[2] * y) / det, (-m[1] * x + m[0] * y) / det};
    return true;
}

// Testing in the element's own units keeps the hit exact under rotation; points on the edges count
// as inside.
bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Placement p = ResolvePlacement();
    Vector2 local;
    return ScreenToLocal(p, screenPoint, local) && p.rect.Contains(local);
}

void RectTransform::OnEnable() { SyncWithTransform(ParentRect()); }

// The search includes the element's own object, and a canvas higher up replaces one found below
// it.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &gameObject().transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace pobbin
