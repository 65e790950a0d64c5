#pragma once
#include <string>

namespace pobbin {

// The elements on the screen that take presses, as JSON for the tests that measure a phone layout:
// [{"name": "Title page/Options", "x": .., "y": .., "w": .., "h": ..}, ...], in points (CSS pixels
// in a browser: screen pixels over the density) from the top left corner, as a page measures them.
// The name is the element's and its parent's, which tells the title's Back from the options'.
std::string TapTargetsJson();

}  // namespace pobbin
