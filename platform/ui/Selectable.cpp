/*
 * Tracks the enabled selectables and works out where navigation goes from each. OnEnable and
 * OnDisable keep a shared list of raw pointers, and FindSelectable searches it unless the
 * navigation mode forbids the direction or names its own targets. Select and pointer presses only
 * pass the object to the event system, so no selection state is kept here.
 */
#include "platform/ui/Selectable.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

namespace {
std::vector<Selectable*>& All() {
    static std::vector<Selectable*> list;
    return list;
}

Vector2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Down: return {0, -1};
    }
    return {0, 0};
}
}  // namespace

// Worked out afresh on every call, so a change to a canvas group above needs no notice to this
// component.
bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (!es) {
        Log::Warning("ui", "'" + gameObject().name + "' cannot be selected: no event system is enabled");
        return;
    }
    es->SetSelectedGameObject(&gameObject());
}

Vector2 Selectable::screenCenter() const {
    auto c = RectTransform::Of(gameObject()).GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre even when the rectangle is
    // rotated.
    return (c[0] + c[2]) * 0.5f;
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    using Mode = Navigation::Mode;
    bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    switch (navigation.mode) {
        case Mode::None: return nullptr;
        case Mode::Horizontal:
            if (!horizontal) return nullptr;
            break;
        case Mode::Vertical:
            if (horizontal) return nullptr;
            break;
        case Mode::Explicit: {
            const Ref<Selectable>* target = direction == MoveDirection::Up     ? &navigation.selectOnUp
                                            : direction == MoveDirection::Down ? &navigation.selectOnDown
                                            : direction == MoveDirection::Left ? &navigation.selectOnLeft
                                                                               : &navigation.selectOnRight;
            Selectable* s = target->Get();
            // An explicit target only has to be active and enabled; unlike the search below, this
            // path does not ask IsInteractable.
            return (s && s->isActiveAndEnabled()) ? s : nullptr;
        }
        case Mode::Automatic: break;
    }
    // The nearest element in that direction, favouring ones straight ahead over ones off to a side.
    Vector2 dir = DirectionVector(direction);
    Vector2 from = screenCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : All()) {
        if (s == this || !s->IsInteractable() || s->navigation.mode == Mode::None) continue;
        Vector2 v = s->screenCenter() - from;
        float along = Vector2::Dot(dir, v);
        // Drops elements behind, exactly sideways or at the same centre, which also keeps the
        // divisor below above zero.
        if (along <= 0) continue;
        // This is the cosine of the angle divided by the distance. Moving right, an offset of
        // (100, 0) scores 0.01 and (60, 60) scores about 0.0083, so the one straight ahead wins
        // although it is farther.
        float score = along / Vector2::Dot(v, v);
        // On equal scores the element enabled earlier stays the choice.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

const std::vector<Selectable*>& Selectable::allSelectables() { return All(); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable() || navigation.mode == Navigation::Mode::None) return;
    EventSystem* es = eventData.eventSystem ? eventData.eventSystem : EventSystem::current();
    if (es) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnEnable() { All().push_back(this); }

void Selectable::OnDisable() { std::erase(All(), this); }

}  // namespace pobbin
