/*
 * Splits label text with colour tags into runs of one colour each. Parse scans for '<', asks
 * ReadTag whether a valid tag starts there, and keeps the open colours on a stack so that closing
 * a tag returns to the enclosing colour. Whatever does not parse as a tag stays in the text as
 * written. StripTags reuses Parse, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace pobbin {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// The size must match the number of entries: a spare slot would have an empty name, which an empty
// tag value would then match.
constexpr std::array<NamedColor, 22> NAMED = {{
    {"aqua", Color::FromBytes(0, 255, 255)},     {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},       {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color::FromBytes(0, 255, 255)},     {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", Color::FromBytes(255, 0, 255)},  {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},   {"gray", Color::FromBytes(128, 128, 128)},
    {"lightblue", Color::FromBytes(173, 216, 230)}, {"lime", Color::FromBytes(0, 255, 0)},
    {"magenta", Color::FromBytes(255, 0, 255)},  {"maroon", Color::FromBytes(128, 0, 0)},
    {"navy", Color::FromBytes(0, 0, 128)},       {"olive", Color::FromBytes(128, 128, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},   {"purple", Color::FromBytes(128, 0, 128)},
    {"red", Color::FromBytes(255, 0, 0)},        {"silver", Color::FromBytes(192, 192, 192)},
    {"white", Color::FromBytes(255, 255, 255)},  {"yellow", Color::FromBytes(255, 255, 0)},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Needs at <= text.size(), since the unsigned subtraction would wrap round otherwise.
bool StartsWithIgnoreCase(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && EqualsIgnoreCase(text.substr(at, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view OPEN = "<color=";
constexpr std::string_view CLOSE = "</color>";

// A colour tag starting at `at`: its length and its colour (nothing for a closing tag).
struct Tag {
    // Counted from '<' through '>', so that the scan can skip the whole tag.
    std::size_t length = 0;
    bool closing = false;
    Color color;
};

std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    if (StartsWithIgnoreCase(text, at, CLOSE)) return Tag{CLOSE.size(), true, {}};
    if (!StartsWithIgnoreCase(text, at, OPEN)) return std::nullopt;
    std::size_t valueStart = at + OPEN.size();
    // Stopping at '<' or a line break as well keeps an unfinished tag from swallowing the text up
    // to some later '>'.
    std::size_t end = text.find_first_of("<>\n", valueStart);
    if (end == std::string_view::npos || text[end] != '>') return std::nullopt;
    std::string_view value = text.substr(valueStart, end - valueStart);
    // The size check keeps a lone quote from serving as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    std::optional<Color> c = RichText::ParseColor(value);
    if (!c) return std::nullopt;
    return Tag{end + 1 - at, false, *c};
}

}  // namespace

// Takes '#' with six or eight hex digits, the last pair being alpha, or a name from the table in
// any letter case. "#FF8000" gives 255, 128, 0 with alpha 255. Checking the length first also
// keeps hex[i + 1] in range.
std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = hi * 16 + lo;
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& n : NAMED)
        if (EqualsIgnoreCase(n.name, value)) return n.color;
    return std::nullopt;
}

// "a<color=red>b</color>c" gives three runs: "a" in the base colour, "b" in red and "c" in the
// base colour again. A tag left open colours the rest of the text.
std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string pending;
    auto currentColor = [&] {
        if (stack.empty()) return baseColor;
        Color c = stack.back();
        c.a *= baseColor.a;  // the label's own opacity still fades tagged parts
        return c;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        Color c = currentColor();
        // Neighbouring runs of equal colour are joined, for example when a red tag is nested
        // directly in another red one.
        if (!runs.empty() && runs.back().color == c)
            runs.back().text += pending;
        else
            runs.push_back({std::move(pending), c});
        // A moved-from string has an unspecified value, so it must be cleared before it is used
        // again.
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // A closing tag with nothing open is kept as plain text, which also guards pop_back
            // against an empty stack.
            if (std::optional<Tag> tag = ReadTag(text, i); tag && (!tag->closing || !stack.empty())) {
                // Must come before the stack changes, because the pending text takes its colour
                // from the stack's top.
                flush();
                if (tag->closing)
                    stack.pop_back();
                else
                    stack.push_back(tag->color);
                i += tag->length;
                continue;
            }
        }
        pending += text[i++];
    }
    flush();
    return runs;
}

// The colour passed in has no effect on the result. Other markup such as "<b>" and colour tags
// with unknown names remain in the output.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text, Color::White())) out += r.text;
    return out;
}

}  // namespace pobbin
