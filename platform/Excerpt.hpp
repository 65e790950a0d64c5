#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace pobbin {

// Untrusted text made fit for one line of a message: control characters and bytes that are not
// UTF-8 are written as escapes (\n, \t, \r, \xNN), so a message can never move the terminal's cursor
// or change its colours, and text longer than maxChars characters is cut and ends in "...".
std::string Excerpt(std::string_view text, std::size_t maxChars = 40);

}  // namespace pobbin
