/*
 * Funnels both clicks and submits into Press, where one interactable check guards onClick.
 */
#include "platform/ui/Button.hpp"

namespace pobbin {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

void Button::OnSubmit(BaseEventData& /*eventData*/) { Press(); }

}  // namespace pobbin
