#include "input/GestureInputReader.hpp"

#include <cmath>
#include <numbers>

#include "core/IControllable.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"
#include "platform/ui/EventSystem.hpp"

namespace pobbin {

// Looked up at creation: the control type setup may switch the reader off before its scene start.
void GestureInputReader::Awake() { controllable = GetComponent<IControllable>(); }

void GestureInputReader::Start() {
    currentEventSystem = EventSystem::current();
    if (!controllable) SetEnabled(false);
}

// A touch begun while the reader was off (shows, tutorial) must not finish as a swipe later.
void GestureInputReader::OnDisable() { touchStarted = false; }

std::optional<Direction> GestureInputReader::SwipeDirection(const Vector2& movement) {
    if (movement.Magnitude() < TAP_THRESHOLD) return std::nullopt;
    const Vector2 n = movement.Normalized();
    const float a = SWIPE_ROTATION_DEGREES * std::numbers::pi_v<float> / 180.0f;
    const float x = std::cos(a) * n.x - std::sin(a) * n.y;
    const float y = std::sin(a) * n.x + std::cos(a) * n.y;
    if (x > 0) return y > 0 ? Direction::Up : Direction::Right;
    return y > 0 ? Direction::Left : Direction::Down;
}

bool GestureInputReader::OverUserInterface(const Vector2& screenPosition) {
    return !EventSystem::RaycastAll(screenPosition).empty();
}

void GestureInputReader::Update() {
    if (Time::timeScale == 0) {
        touchStarted = false;  // a swipe begun before a pause does not count
        return;
    }
    if (Input::touchCount() == 0 || !controllable) return;
    touch = Input::GetTouch(0);
    if (OverUserInterface(touch.position)) {
        // A touch that ends on a button is the button's; forgetting its start keeps it from pairing
        // with the end of some later touch.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) touchStarted = false;
        return;
    }
    switch (touch.phase) {
        case TouchPhase::Began:
            beginPosition = touch.position;
            touchStarted = true;
            break;
        case TouchPhase::Ended:
            if (touchStarted) EndTouch();
            break;
        case TouchPhase::Canceled: touchStarted = false; break;  // the platform took it away: no gesture
        case TouchPhase::Moved:
        case TouchPhase::Stationary: break;
    }
}

void GestureInputReader::EndTouch() {
    endPosition = touch.position;
    touchStarted = false;
    if (std::optional<Direction> direction = SwipeDirection(endPosition - beginPosition))
        controllable->ReceiveAxisInput(*direction);
    else
        controllable->ReceiveJumpInput();
}

}  // namespace pobbin
