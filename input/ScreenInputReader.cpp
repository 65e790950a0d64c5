#include "input/ScreenInputReader.hpp"

#include "core/IControllable.hpp"
#include "platform/Time.hpp"

namespace pobbin {

// Looked up at creation: the control type setup may switch the reader off before its scene start.
void ScreenInputReader::Awake() { controllable = GetComponent<IControllable>(); }

void ScreenInputReader::Start() {
    if (!controllable) SetEnabled(false);
}

bool ScreenInputReader::Accepting() const {
    return Time::timeScale != 0 && gameObject().activeSelf() && enabled() && controllable;
}

void ScreenInputReader::ReadAxisInput(Direction direction) {
    if (Accepting()) controllable->ReceiveAxisInput(direction);
}

void ScreenInputReader::ReadActionInput() {
    if (Accepting()) controllable->ReceiveJumpInput();
}

}  // namespace pobbin
