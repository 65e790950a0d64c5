#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.hpp"

namespace pobbin {

// A stretch of a label drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun& o) const { return text == o.text && color == o.color; }
};

// Colour tags in label texts: <color=NAME>, <color=#RRGGBB> or <color=#RRGGBBAA> up to </color>.
// Tags nest; an unclosed tag colours the rest of the text. Anything that is not a well-formed
// colour tag (an unknown name, a bad number, a stray </color>, other tags) is shown as written.
class RichText {
public:
    // Splits the text into runs; text outside any tag takes baseColor. Empty runs are left out.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor);
    // The colour of a name or #hex value, or nothing when it is not one.
    static std::optional<Color> ParseColor(std::string_view value);
    // The text without its colour tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace pobbin
