#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace pobbin {

class RectTransform;

// How keyboard and pad navigation leaves a selectable.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    // Explicit targets; an empty one means navigation stops there.
    Ref<class Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

// An element that can be selected, pressed and navigated to (buttons, sliders).
// Pressing an interactable selectable selects it.
class Selectable : public Component, public IPointerDownHandler {
public:
    Navigation navigation;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself, active and enabled, and no canvas group above it says no.
    bool IsInteractable() const;

    // Makes this the current selection of the current event system.
    void Select();

    // The selectable that navigation in that direction reaches from here, or null.
    Selectable* FindSelectable(MoveDirection direction) const;
    // The centre of the element on the screen.
    Vector2 screenCenter() const;
    // Every active and enabled selectable, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
};

}  // namespace pobbin
