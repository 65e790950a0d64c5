/*
 * Button presses go through WindowSettings, which changes the window and stores the choice, while
 * Update reads the window back every frame to fill the labels. With no window control set, all
 * three methods do nothing.
 */
#include "presentation/WindowOptions.hpp"

#include "platform/ui/Text.hpp"
#include "presentation/WindowSettings.hpp"

namespace pobbin {

namespace {
void Show(Text* label, const std::string& text) {
    // Called every frame, so the text is assigned only when it differs.
    if (label && label->text != text) label->text = text;
}
}  // namespace

void WindowOptions::ToggleFullscreen() {
    if (control) WindowSettings::SetFullscreen(*control, !control->IsFullscreen());
}

void WindowOptions::NextSize() {
    if (control) WindowSettings::SetSize(*control, WindowSettings::NextSize(control->Size(), control->LargestSize()));
}

void WindowOptions::Update() {
    if (!control) return;
    Show(fullscreenDisplay.Get(), control->IsFullscreen() ? "On" : "Off");
    Show(sizeDisplay.Get(), WindowSettings::SizeName(control->Size()));
}

}  // namespace pobbin
