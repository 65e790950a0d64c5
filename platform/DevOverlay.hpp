#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pobbin {

// Lines of developer text the game publishes (turn state, step and jump counts, rank) without
// knowing who shows them. The window shows them with the frame time while the overlay is switched on.
class DevOverlay {
public:
    // Sets or replaces the line under key; lines keep the order in which their keys first appeared.
    static void SetLine(std::string_view key, std::string_view text);
    static void RemoveLine(std::string_view key);
    static const std::vector<std::pair<std::string, std::string>>& Lines();

    static bool visible();
    static void SetVisible(bool value);
    static void Toggle() { SetVisible(!visible()); }
    static void ResetForTests();
};

}  // namespace pobbin
