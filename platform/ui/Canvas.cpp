/*
 * Works out how large a canvas is, in which order root canvases are drawn, and which elements
 * below them are laid out and shown. Enabled canvases register in one shared list, from which
 * ActiveRootCanvases picks and sorts the roots. The tree walks start from an active canvas object
 * and arrange layout groups before positions are resolved or graphics are collected.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
long g_enableCounter = 0;
}  // namespace

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float k = scaler->ScaleFactorFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    // rect() divides by this factor, so zero or less must not get out.
    return k > 0 ? k : 1;
}

// On a 1920 x 1080 screen with a factor of 2 this gives 960 x 540 units, from (-480, -270) to
// (480, 270).
Rect Canvas::rect() const {
    float k = scaleFactor();
    float w = static_cast<float>(Screen::width) / k, h = static_cast<float>(Screen::height) / k;
    return Rect(-w * 0.5f, -h * 0.5f, w, h);
}

// A canvas on a parent counts even while it is disabled, since the loop does not ask for its
// state.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = gameObject().transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

bool Canvas::followsCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera && worldCamera && worldCamera->activeInHierarchy();
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) out.push_back(c);
    // An overlay with order -5 still comes after a camera canvas with order 10, because
    // sortingOrder is compared only within the same kind.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool ca = a->followsCamera(), cb = b->followsCamera();
        if (ca != cb) return ca;  // camera canvases lie under the overlays
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

void Canvas::OnEnable() {
    // A fresh number on every enable puts a canvas that was switched off and on again above others
    // of the same kind and order.
    enableSerial_ = ++g_enableCounter;
    Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

}  // namespace pobbin

namespace pobbin {

namespace {
// Walks down from an active object, so each child's own flag is all that is left to check (asking
// each for activeInHierarchy climbed to the root again at every level).
void ArrangeBelow(SceneObject& object) {
    // An object's own groups run before those of its children, so a nested group arranges after
    // the groups around it.
    for (LayoutGroup* g : object.GetComponents<LayoutGroup>())
        if (g->enabled()) g->Arrange();
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) ArrangeBelow(child->gameObject());
}

// Also walks down from an active object only.
void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out) {
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) CollectGraphics(child->gameObject(), out);
}
void ResolveNestedBelow(const RectTransform::Placement& parent, SceneObject& object) {
    RectTransform::Placement p = RectTransform::ResolveNested(parent, object);
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) ResolveNestedBelow(p, child->gameObject());
}
void ResolveBelow(const RectTransform::Placement& parent, SceneObject& object) {
    RectTransform::Placement p = RectTransform::ResolveChild(parent, object);
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) ResolveNestedBelow(p, child->gameObject());
}
}  // namespace

void Canvas::RefreshLayout() {
    // The walks check only each child's own flag, so an inactive parent above the canvas has to be
    // caught here.
    if (!gameObject().activeInHierarchy()) return;
    ArrangeBelow(gameObject());
    ResolveBelow(RectTransform::ResolveObject(gameObject()), gameObject());
}

void Canvas::RefreshAllLayouts() {
    for (Canvas* c : ActiveRootCanvases()) c->RefreshLayout();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    if (!gameObject().activeInHierarchy()) return {};
    // Arranging comes first so that callers, such as the ray test, measure the graphics where the
    // layout groups put them.
    ArrangeBelow(gameObject());
    std::vector<Graphic*> out;
    CollectGraphics(gameObject(), out);
    return out;
}

}  // namespace pobbin
