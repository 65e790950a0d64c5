/*
 * Queues pointer, navigation and submit input and turns it into calls on the handler interfaces of
 * components. The static entry points add to the queue of the system enabled last, and Process
 * empties it later. A pointer input runs a ray test, then updates hover, then press, drag or
 * release; what must last between inputs is kept per pointer id. Navigation and submit work on the
 * selected object instead. Handlers may destroy, disable or switch off things while they run, so
 * stored objects are held by Ref and checked again before use.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace pobbin {

namespace {

std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> list;
    return list;
}
long g_enableCounter = 0;

template <typename H>
struct LiveHandler {
    // The raw handler pointer may be used only after owner has shown that the component still
    // lives.
    Ref<Component> owner;
    H* handler;
};

// Handlers of one kind on one object, held so that a handler that destroys or disables another
// one in the same list is not called afterwards.
template <typename H>
std::vector<LiveHandler<H>> HandlersOn(SceneObject* object) {
    std::vector<LiveHandler<H>> out;
    if (!object || object->destroyed() || !object->activeInHierarchy()) return out;
    for (H* h : object->GetComponents<H>()) {
        // The handler interfaces do not derive from Component, so the cast crosses over to the
        // component that implements them; an object that is no component is left out.
        auto* c = dynamic_cast<Component*>(h);
        if (c && c->isActiveAndEnabled()) out.push_back({Ref<Component>(c), h});
    }
    return out;
}

template <typename H, typename F>
void Execute(SceneObject* object, F&& call) {
    // The list is complete before the first call, so a handler added by one of the calls waits for
    // the next event. A null object gives an empty list, which lets callers pass one freely.
    for (LiveHandler<H>& lh : HandlersOn<H>(object)) {
        Component* c = lh.owner.Get();
        if (c && c->isActiveAndEnabled()) call(*lh.handler);
    }
}

// The element itself or its nearest parent with a live handler of that kind.
template <typename H>
SceneObject* FindHandlerUp(SceneObject* object) {
    // Disabled handlers do not count, so an event passes through a disabled element to a parent
    // that can take it.
    for (SceneObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (!HandlersOn<H>(o).empty()) return o;
    return nullptr;
}

// Asks only that the selectable is enabled, not that it is interactable.
SceneObject* NearestSelectable(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return o;
    return nullptr;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
}

}  // namespace

// When the newest system is disabled, the one enabled before it takes over again, as it never left
// the list.
EventSystem* EventSystem::current() {
    EventSystem* best = nullptr;
    for (EventSystem* es : EnabledSystems())
        if (!best || es->enableSerial_ > best->enableSerial_) best = es;
    return best;
}

// Nothing is dispatched here; handlers run when Process takes the input from the queue.
void EventSystem::InjectPointer(int pointerId, const Vector2& screenPosition, PointerPhase phase) {
    EventSystem* es = current();
    if (!es) return;  // user-interface input is switched off
    QueuedInput in;
    in.kind = QueuedInput::Kind::Pointer;
    in.pointerId = pointerId;
    in.position = screenPosition;
    in.phase = phase;
    es->queue_.push_back(in);
}

void EventSystem::Navigate(MoveDirection direction) {
    if (EventSystem* es = current()) {
        QueuedInput in;
        in.kind = QueuedInput::Kind::Navigate;
        in.direction = direction;
        es->queue_.push_back(in);
    }
}

void EventSystem::Submit() {
    if (EventSystem* es = current()) {
        QueuedInput in;
        in.kind = QueuedInput::Kind::Submit;
        es->queue_.push_back(in);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        int depth = 0;
        for (Graphic* g : canvas->GraphicsInDrawOrder()) {
            // Counted before any test, so depth stays the draw position among all graphics,
            // including those that cannot be hit.
            ++depth;
            if (!g->raycastTarget) continue;
            SceneObject& o = g->gameObject();
            if (!CanvasGroup::EffectOn(o).blocksRaycasts) continue;
            // The point is taken into the element's own space and tested against its plain
            // rectangle; if it cannot be converted, the element counts as missed.
            RectTransform::Placement p = RectTransform::ResolveObject(o);
            Vector2 local;
            if (!RectTransform::ScreenToLocal(p, screenPosition, local) || !p.rect.Contains(local)) continue;
            hits.push_back({&o, g, canvas, screenPosition, canvas->sortingOrder, depth});
        }
    }
    // Canvases and graphics were visited back to front.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

namespace {
// What a press on this graphic's object reaches: the handler a pointer down, a click or a drag
// would go to, as HandlePointer finds them.
SceneObject* PressedThrough(SceneObject& object) {
    if (SceneObject* o = FindHandlerUp<IPointerDownHandler>(&object)) return o;
    if (SceneObject* o = FindHandlerUp<IPointerClickHandler>(&object)) return o;
    return FindHandlerUp<IDragHandler>(&object);
}

Rect ScreenBounds(const RectTransform::Placement& p) {
    const Rect& r = p.rect;
    // The bounds start inside out so that the first corner sets them. All four corners are needed
    // because a turned element can have any of them outermost: a square of side 2 turned by 45
    // degrees gets a box about 2.83 wide.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 corner : {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}}) {
        const Vector2 s = p.Apply(corner);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x = std::min(a.xMin(), b.xMin()), y = std::min(a.yMin(), b.yMin());
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

// Only the part a finger can reach; nothing when the element lies off the screen.
bool ClipToScreen(Rect& r) {
    // A box from x = -20 to 80 becomes one from 0 to 80. One that merely touches the edge has no
    // area left and counts as off the screen.
    const float x0 = std::max(r.xMin(), 0.0f), y0 = std::max(r.yMin(), 0.0f);
    const float x1 = std::min(r.xMax(), static_cast<float>(Screen::width)), y1 = std::min(r.yMax(), static_cast<float>(Screen::height));
    if (x1 <= x0 || y1 <= y0) return false;
    r = {x0, y0, x1 - x0, y1 - y0};
    return true;
}
}  // namespace

std::vector<TapTarget> EventSystem::TapTargets() {
    std::vector<TapTarget> targets;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        for (Graphic* g : canvas->GraphicsInDrawOrder()) {
            SceneObject& o = g->gameObject();
            if (!g->raycastTarget || !CanvasGroup::EffectOn(o).blocksRaycasts) continue;
            SceneObject* handler = PressedThrough(o);
            Rect bounds = ScreenBounds(RectTransform::ResolveObject(o));
            if (!handler || !ClipToScreen(bounds)) continue;
            // Several graphics can lead to one handler, such as a button's background and its
            // label. They share one entry whose box grows to hold them all, gaps between them
            // included.
            auto known = std::find_if(targets.begin(), targets.end(), [handler](const TapTarget& t) { return t.gameObject == handler; });
            if (known == targets.end()) targets.push_back({handler, bounds});
            else known->screenRect = Union(known->screenRect, bounds);
        }
    }
    return targets;
}

void EventSystem::Process() {
    std::vector<QueuedInput> inputs;
    // The queue is emptied before any handler runs, so input that a handler adds waits for the
    // next Process and cannot disturb this loop.
    inputs.swap(queue_);
    for (const QueuedInput& in : inputs) {
        if (!isActiveAndEnabled()) return;  // a handler switched input off: the rest is dropped
        // A handler may switch input off halfway through an input, while the pointer state it came
        // from is still in use; the pointers are let go once that input is done.
        bool outer = dispatching_;
        // The earlier value is put back afterwards, so if a handler calls Process again, the inner
        // call leaves the release to the outer one, whose pointer state is still in use.
        dispatching_ = true;
        switch (in.kind) {
            case QueuedInput::Kind::Pointer: HandlePointer(in); break;
            case QueuedInput::Kind::Navigate: HandleNavigate(in.direction); break;
            case QueuedInput::Kind::Submit: HandleSubmit(); break;
        }
        dispatching_ = outer;
        if (!dispatching_ && releasePending_) ReleaseAll();
    }
}

PointerEventData EventSystem::MakeData(int pointerId, const PointerState& state) const {
    PointerEventData d;
    d.eventSystem = const_cast<EventSystem*>(this);
    d.pointerId = pointerId;
    d.position = state.position;
    d.pressPosition = state.pressPosition;
    d.pointerPress = state.press.Get();
    return d;
}

void EventSystem::HandlePointer(const QueuedInput& in) {
    // Must be asked before the next line, since indexing the map creates the entry.
    bool known = pointers_.count(in.pointerId) > 0;
    // The reference stays good while handlers run: a map does not move its entries, and ReleaseAll
    // is put off while dispatching_ is set.
    PointerState& st = pointers_[in.pointerId];
    // A new pointer has no earlier position, so its first input counts as no movement instead of a
    // jump from the origin.
    Vector2 delta = known ? in.position - st.position : Vector2::Zero();
    st.position = in.position;
    std::vector<RaycastResult> hits = RaycastAll(in.position);
    SceneObject* target = hits.empty() ? nullptr : hits.front().gameObject;
    st.over = target != nullptr;
    PointerEventData data = MakeData(in.pointerId, st);
    data.delta = delta;
    if (!hits.empty()) data.pointerCurrentRaycast = hits.front();
    bool touch = in.pointerId != MOUSE_POINTER_ID;

    switch (in.phase) {
        case PointerPhase::Hover:
            UpdateHover(st, data, target);
            break;
        case PointerPhase::Down: {
            UpdateHover(st, data, target);
            if (st.pressed) Release(st, data, target, false);  // a lost release: never leave a press hanging
            st.pressed = true;
            st.pressPosition = in.position;
            data.pressPosition = in.position;
            SceneObject* selectable = NearestSelectable(target);
            // A press away from the selected element clears the selection, while one on a graphic
            // inside it keeps it. Nothing is selected here.
            if (selected_.Get() && selectable != selected_.Get()) SetSelectedGameObject(nullptr);
            // The down, click and drag receivers are found separately and may differ. If a child
            // takes the down and the button around it the click, press is the child and click is
            // the button. Without a down handler, press falls back to the click receiver.
            SceneObject* press = FindHandlerUp<IPointerDownHandler>(target);
            if (!press) press = FindHandlerUp<IPointerClickHandler>(target);
            st.press = press;
            st.click = FindHandlerUp<IPointerClickHandler>(target);
            st.drag = FindHandlerUp<IDragHandler>(target);
            data.pointerPress = press;
            Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            break;
        }
        case PointerPhase::Move:
            UpdateHover(st, data, target);
            // The drag goes to the receiver found at the press, even after the pointer has left
            // it, so a slider can be dragged from outside its box.
            if (st.pressed && st.drag && delta != Vector2::Zero()) {
                data.dragging = true;
                Execute<IDragHandler>(st.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            UpdateHover(st, data, target);
            Release(st, data, target, in.phase == PointerPhase::Up);
            // A lifted finger hovers nowhere; the mouse stays where it is.
            if (touch || in.phase == PointerPhase::Cancel) {
                // Exits are sent while the entry still exists; erasing it ends the life of st, so
                // that has to come last.
                ExitAll(st, data);
                pointers_.erase(in.pointerId);
            }
            break;
    }
}

// Hover covers the target and all its parents, and only the difference to the last chain is
// reported. Moving from button A to button B in one panel sends an exit to A and an enter to B,
// while the panel hears nothing.
void EventSystem::UpdateHover(PointerState& state, PointerEventData& data, SceneObject* target) {
    data.pointerEnter = target;
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = target; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        chain.emplace_back(o);
    std::vector<Ref<SceneObject>> old;
    old.swap(state.hovered);
    // The new chain is stored before any handler runs, and exits go out before enters.
    state.hovered = chain;
    for (Ref<SceneObject>& r : old)
        if (SceneObject* o = r.Get(); o && !Contains(chain, o))
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (Ref<SceneObject>& r : chain)
        if (SceneObject* o = r.Get(); o && !Contains(old, o))
            Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Release(PointerState& state, PointerEventData& data, SceneObject* target, bool allowClick) {
    if (!state.pressed) return;
    // The state is cleared before the handlers are called, so a second release of the same press
    // does nothing. The objects are read out first because the resets would lose them.
    state.pressed = false;
    SceneObject* press = state.press.Get();
    SceneObject* click = state.click.Get();
    state.press.Reset();
    state.click.Reset();
    state.drag.Reset();
    data.pointerPress = press;
    // The up event goes out wherever the pointer is. The click that follows compares click
    // receivers, not graphics: pressing a button's icon and releasing over its label still clicks,
    // and releasing over nothing does not.
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release over the same element that took the press.
    if (allowClick && click && FindHandlerUp<IPointerClickHandler>(target) == click)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::ExitAll(PointerState& state, PointerEventData& data) {
    std::vector<Ref<SceneObject>> old;
    // Taking the list out first means a later call finds nothing to exit, so no element hears it
    // twice.
    old.swap(state.hovered);
    data.pointerEnter = nullptr;
    for (Ref<SceneObject>& r : old)
        Execute<IPointerExitHandler>(r.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
}

void EventSystem::HandleNavigate(MoveDirection direction) {
    SceneObject* sel = selected_.Get();
    if (!sel || !sel->activeInHierarchy()) {
        // Nothing to move from: start at the first selection, else at the upper-left selectable.
        SceneObject* start = firstSelectedGameObject.Get();
        // The configured start is taken if it is active, without asking whether it is
        // interactable; the search below does ask.
        if (!start || !start->activeInHierarchy()) {
            Selectable* best = nullptr;
            Vector2 bestPos;
            for (Selectable* s : Selectable::allSelectables()) {
                if (!s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
                Vector2 c = s->screenCenter();
                // Larger y is higher on the screen, and centres within half a unit count as one
                // row, where the left one wins. With the best at (300, 500), a selectable at (100,
                // 500.3) replaces it: it is not clearly higher, but it is further left.
                if (!best || c.y > bestPos.y + 0.5f || (std::abs(c.y - bestPos.y) <= 0.5f && c.x < bestPos.x)) {
                    best = s;
                    bestPos = c;
                }
            }
            start = best ? &best->gameObject() : nullptr;
        }
        // The first direction given only picks the start; moving begins with the next one.
        if (start) SetSelectedGameObject(start);
        return;
    }
    AxisEventData move;
    move.eventSystem = this;
    move.moveDir = direction;
    Execute<IMoveHandler>(sel, [&](IMoveHandler& h) {
        // Once one handler has used the move, the others on the same object are passed over.
        if (!move.used) h.OnMove(move);
    });
    if (move.used) return;
    // The first enabled selectable alone decides. If it finds no neighbour, the selection stays
    // where it is.
    for (Selectable* s : sel->GetComponents<Selectable>()) {
        if (!s->isActiveAndEnabled()) continue;
        if (Selectable* next = s->FindSelectable(direction)) SetSelectedGameObject(&next->gameObject());
        return;
    }
}

void EventSystem::HandleSubmit() {
    BaseEventData data;
    data.eventSystem = this;
    // With nothing selected, Execute gets null and the submit is lost.
    Execute<ISubmitHandler>(selected_.Get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    // A change made from inside a handler would nest in this one and leave the two disagreeing
    // about what is selected, so it is refused.
    if (selecting_) {
        Log::Error("ui", "a selection was changed from inside a select or deselect handler; it is ignored");
        return;
    }
    // Selecting the same object again sends no events. Null is a valid argument and clears the
    // selection.
    if (object == selected_.Get()) return;
    selecting_ = true;
    BaseEventData data;
    data.eventSystem = this;
    SceneObject* old = selected_.Get();
    // While OnDeselect runs, selected_ still names the old object; by the time of OnSelect it
    // names the new one.
    Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = object;
    Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

// Answers from the last ray test made for this pointer, so an element that moves under a resting
// pointer shows only after the next input. A lifted touch has no entry and gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.over;
}

void EventSystem::OnEnable() {
    enableSerial_ = ++g_enableCounter;
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    // Leaving the list comes first, so input injected by the release handlers below cannot land in
    // this system's queue.
    std::erase(EnabledSystems(), this);
    queue_.clear();
    // In the middle of an input the pointer entries are still in use, so Process does the release
    // once that input is finished, even if the system has been enabled again by then.
    if (dispatching_)
        releasePending_ = true;
    else
        ReleaseAll();
}

void EventSystem::ReleaseAll() {
    releasePending_ = false;
    // Let go of every press and hover, so no on-screen control stays held while input is off.
    std::map<int, PointerState> pointers;
    // The map is taken out first, so handlers see no pointers left and cannot change the one being
    // walked. The null target and the false flag make sure that letting go never clicks.
    pointers.swap(pointers_);
    for (auto& [id, st] : pointers) {
        PointerEventData data = MakeData(id, st);
        Release(st, data, nullptr, false);
        ExitAll(st, data);
    }
}

}  // namespace pobbin
