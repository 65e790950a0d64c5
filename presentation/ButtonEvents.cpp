/*
 * Funnels selection and pointer events into the two look changes a subclass supplies, after asking
 * the object's selectable whether it may react.
 */
#include "presentation/ButtonEvents.hpp"

#include "platform/ui/Selectable.hpp"

namespace pobbin {

bool ButtonEvents::Interactable() const {
    const auto* selectable = GetComponent<Selectable>();
    // An object without a selectable always reacts.
    return !selectable || selectable->IsInteractable();
}

void ButtonEvents::OnSelect(BaseEventData&) {
    if (Interactable()) Select();
}
void ButtonEvents::OnDeselect(BaseEventData&) {
    if (Interactable()) Deselect();
}
void ButtonEvents::OnPointerDown(PointerEventData&) {
    if (Interactable()) Select();
}
void ButtonEvents::OnPointerUp(PointerEventData&) {
    if (Interactable()) Deselect();
}

}  // namespace pobbin
