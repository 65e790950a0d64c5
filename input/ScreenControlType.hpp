#pragma once
#include <cstdint>

namespace pobbin {

// How the player steers on a touch screen; None leaves the keyboard alone (desktop builds).
enum class ScreenControlType : std::int32_t { OnScreenBase = 0, OnScreenTilted = 1, Gesture = 2, None = 3 };

}  // namespace pobbin
