#pragma once
#include <optional>

#include "core/Direction.hpp"
#include "platform/Component.hpp"
#include "platform/Touch.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class EventSystem;
class IControllable;

// Swipes and taps to hero commands: a touch that travels 25 pixels or more is a move, a shorter one
// a jump. Touches on the user interface belong to it.
class GestureInputReader : public Component {
public:
    static constexpr float TAP_THRESHOLD = 25.0f;  // pixels
    // The quadrants are turned by this much, so a swipe a little off straight still lands where meant.
    static constexpr float SWIPE_ROTATION_DEGREES = -20.0f;

    Touch touch;
    Vector2 beginPosition;
    Vector2 endPosition;
    bool touchStarted = false;
    IControllable* controllable = nullptr;
    EventSystem* currentEventSystem = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The grid direction of a swipe by its screen movement (x right, y up); empty for a tap.
    static std::optional<Direction> SwipeDirection(const Vector2& movement);

private:
    static bool OverUserInterface(const Vector2& screenPosition);
    void EndTouch();
};

}  // namespace pobbin
