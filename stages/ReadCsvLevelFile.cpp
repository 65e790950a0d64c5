/*
 * Turns semicolon-separated text into a Level. Read fetches the bytes and Parse does the rest: it
 * converts them to UTF-8, splits them into lines, takes the two budgets from the first line and
 * copies the others as rows of cells. The pieces in between are views into the converted text, so
 * they must not outlive it. Cell contents are not checked here; only the budgets can make Parse
 * fail.
 */
#include "stages/ReadCsvLevelFile.hpp"

#include <charconv>
#include <vector>

#include "platform/TextDecoder.hpp"

namespace pobbin::Parser {

namespace {

// Keeps empty parts, so "a;;b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element, which lets Parse call front() and subtract one from
// the line count.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t cut = text.find(at, from);
        if (cut == std::string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, cut - from));
        from = cut + 1;
    }
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal whole number with an optional sign and white space around it, as a budget is written.
std::optional<int> ParseBudget(std::string_view field) {
    std::string_view s = Trim(field);
    // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand; the digit
    // check then refuses "+-5".
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;  // one sign only
    }
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole field must be used up: "12x" stops at the x and is refused, as is a number too
    // large for int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::string Shown(std::string_view field) {
    // At most 40 bytes reach the message, and control characters become spaces so that it stays on
    // one line.
    std::string s(field.substr(0, 40));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return s;
}

bool ReadHeader(std::string_view header, Level& level, const std::string& fileName, std::string& error) {
    const std::vector<std::string_view> fields = Split(header, ReadCsvLevelFile::SEPARATOR);
    const char* names[] = {"the step budget", "the jump budget"};
    int* targets[] = {&level.Moves, &level.Jumps};
    for (int i = 0; i < 2; ++i) {
        if (static_cast<std::size_t>(i) >= fields.size()) {
            error = fileName + ":1: the header has no " + (i == 0 ? "step" : "jump") + " budget (write moves;jumps)";
            return false;
        }
        std::optional<int> value = ParseBudget(fields[static_cast<std::size_t>(i)]);
        if (!value) {
            error = fileName + ":1: " + names[i] + " must be a whole number, not '" + Shown(fields[static_cast<std::size_t>(i)]) + "'";
            return false;
        }
        *targets[i] = *value;
    }
    return true;
}

}  // namespace

std::optional<Level> ReadCsvLevelFile::Read(std::string& error) {
    std::optional<std::string> bytes = ReadBytes(error);
    if (!bytes) return std::nullopt;
    return Parse(*bytes, path.string(), error);
}

std::optional<Level> ReadCsvLevelFile::Parse(std::string_view bytes, const std::string& fileName, std::string& error) {
    const std::string text = TextDecoder::ToUtf8(bytes);
    const std::vector<std::string_view> lines = Split(text, '\n');
    Level level;
    if (!ReadHeader(lines.front(), level, fileName, error)) return std::nullopt;
    level.Lines.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> fields = Split(lines[i], SEPARATOR);
        // Cells beyond the fifteenth are dropped without an error.
        if (fields.size() > MAX_CELLS) fields.resize(MAX_CELLS);
        // The views are copied into strings here, before the text they point into goes away.
        level.Lines.emplace_back(std::vector<std::string>(fields.begin(), fields.end()));
    }
    return level;
}

}  // namespace pobbin::Parser
