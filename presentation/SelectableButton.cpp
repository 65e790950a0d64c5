/*
 * Switches the cursor object on at selection, except on mobile platforms, and off at deselection
 * or submission. A button with no cursor set ignores all three events.
 */
#include "presentation/SelectableButton.hpp"

#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"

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
    if (cursor) cursor->SetActive(false);
}

}  // namespace pobbin
