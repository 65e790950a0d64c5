#include "input/KeyboardInputReader.hpp"

#include "core/IControllable.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"

namespace pobbin {

namespace {
struct AxisBinding {
    const char* name;
    Direction direction;
};
// The order decides which key wins when several go down in the same frame.
constexpr AxisBinding AXIS_BINDINGS[] = {
    {"Left", Direction::Left}, {"Right", Direction::Right}, {"Down", Direction::Down}, {"Up", Direction::Up}};
}  // namespace

// Looked up at creation: the control type setup may switch the reader off before its scene start.
void KeyboardInputReader::Awake() { controllable = GetComponent<IControllable>(); }

void KeyboardInputReader::Start() {
    if (!controllable) SetEnabled(false);
}

void KeyboardInputReader::Update() {
    if (Time::timeScale == 0 || !controllable) return;
    for (const AxisBinding& b : AXIS_BINDINGS) {
        if (Input::GetButtonDown(b.name)) {
            controllable->ReceiveAxisInput(b.direction);
            return;
        }
    }
    if (Input::GetButtonDown("Jump")) controllable->ReceiveJumpInput();
}

}  // namespace pobbin
