/*
 * Shows the cursor only off mobile platforms, on selection or when the button is enabled already
 * holding the focus.
 */
#include "presentation/SelectableButton.hpp"

#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"

namespace pobbin {

namespace {
bool OnDesktop() { return !Application::isMobilePlatform; }
}  // namespace

void SelectableButton::OnSelect(BaseEventData&) {
    if (cursor) cursor->SetActive(OnDesktop());
}
void SelectableButton::OnDeselect(BaseEventData&) {
    if (cursor) cursor->SetActive(false);
}
void SelectableButton::OnSubmit(BaseEventData&) {
    // Submitting hides the cursor without touching the focus; it comes back at the next select or
    // enable.
    if (cursor) cursor->SetActive(false);
}

void SelectableButton::OnEnable() {
    EventSystem* events = EventSystem::current();
    const bool focused = events && events->currentSelectedGameObject() == &gameObject();
    if (cursor) cursor->SetActive(focused && OnDesktop());
}

void SelectableButton::OnDisable() {
    if (cursor) cursor->SetActive(false);
}

}  // namespace pobbin
