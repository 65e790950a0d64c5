/*
 * Colours follow focus and the pointer through Apply, while presses only change the scale, so the
 * two never disturb each other. With focusOnHover on, hovering moves the focus instead of
 * colouring directly.
 */
#include "presentation/RecoloringButton.hpp"

#include "platform/Tweens.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
constexpr float DIP_SECONDS = 0.12f;
}

void RecoloringButton::Apply(bool selected) {
    if (image) image->color = selected ? selectedButtonColor : baseButtonColor;
    if (text) text->color = selected ? selectedTextColor : baseTextColor;
}

// Unscaled, so the pause panel's buttons answer while game time stands still.
void RecoloringButton::ScaleTo(float scale) { Tweens::ScaleTo(transform(), scale, DIP_SECONDS).Unscaled(); }

void RecoloringButton::OnEnable() { Apply(false); }
void RecoloringButton::OnSelect(BaseEventData&) { Apply(true); }
void RecoloringButton::OnDeselect(BaseEventData&) { Apply(false); }
void RecoloringButton::OnPointerEnter(PointerEventData&) {
    Selectable* selectable = focusOnHover ? GetComponent<Selectable>() : nullptr;
    if (selectable && selectable->IsInteractable() && EventSystem::current()) {
        // The colours then come through OnSelect, and the button that loses the focus gets its own
        // OnDeselect.
        selectable->Select();
        return;
    }
    Apply(true);
}
void RecoloringButton::OnPointerExit(PointerEventData&) {
    EventSystem* events = EventSystem::current();
    // A button that still holds the focus keeps its selected colours when the pointer leaves.
    if (!events || events->currentSelectedGameObject() != &gameObject()) Apply(false);
}
void RecoloringButton::OnPointerDown(PointerEventData&) { ScaleTo(pressedScale); }
void RecoloringButton::OnPointerUp(PointerEventData&) { ScaleTo(1); }

}  // namespace pobbin
