#pragma once
#include <cstdint>

namespace pobbin {

// The main menu's pages; kept apart so events can carry the state without the menu code.
enum class MenuState : std::int32_t { Title = 0, StageSelection = 1, Awards = 2, Options = 3, Credits = 4 };

}  // namespace pobbin
