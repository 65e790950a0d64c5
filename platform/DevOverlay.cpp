/*
 * Holds a process-wide list of keyed text lines and a visibility flag. Publishers write lines
 * whether or not the overlay is visible, and a reader takes the whole list.
 */
#include "platform/DevOverlay.hpp"

#include <algorithm>

namespace pobbin {

namespace {
// Built on first use, so a line set during static initialisation still finds a constructed list.
std::vector<std::pair<std::string, std::string>>& Store() {
    static std::vector<std::pair<std::string, std::string>> lines;
    return lines;
}
bool g_visible = false;
}  // namespace

// The linear search keeps first-appearance order, which a sorted map would lose. A key removed and
// set again goes to the end.
void DevOverlay::SetLine(std::string_view key, std::string_view text) {
    auto& lines = Store();
    auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == key; });
    if (it != lines.end())
        it->second = std::string(text);
    else
        lines.emplace_back(std::string(key), std::string(text));
}

void DevOverlay::RemoveLine(std::string_view key) {
    auto& lines = Store();
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == key; }), lines.end());
}

const std::vector<std::pair<std::string, std::string>>& DevOverlay::Lines() { return Store(); }
bool DevOverlay::visible() { return g_visible; }
void DevOverlay::SetVisible(bool value) { g_visible = value; }

void DevOverlay::ResetForTests() {
    Store().clear();
    g_visible = false;
}

}  // namespace pobbin
