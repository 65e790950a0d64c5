/*
 * Passes presses of the button on to the reader; without a reader a press does nothing.
 */
#include "input/ActionScreenButton.hpp"

#include "input/ScreenInputReader.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void ActionScreenButton::Init(ScreenInputReader* screenReader) {
    reader = screenReader;
    gameObject().SetActive(true);
}

void ActionScreenButton::Press() {
    if (reader) reader->ReadActionInput();
}

}  // namespace pobbin
