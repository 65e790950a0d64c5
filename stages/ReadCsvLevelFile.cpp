/*
 * Turns semicolon-separated bytes into a Level: the text is decoded to UTF-8 and split into
 * records, the first is read as the two budgets and the rest are moved in as grid rows. Read
 * fetches the file's bytes and hands them to Parse, which works on memory alone. A failure comes
 * back as nullopt with the reason in error, while an overlong row is cut and counted instead.
 */
#include "stages/ReadCsvLevelFile.hpp"

#include <charconv>
#include <vector>

#include "platform/TextDecoder.hpp"

namespace pobbin::Parser {

namespace {

using Record = std::vector<std::string>;

// The sheet's records as a spreadsheet saves them: fields apart at semicolons, records apart at line
// feeds with or without a carriage return before them, and a field in double quotes taken whole
// (semicolons and line ends inside it included, "" for one quote).
std::vector<Record> Records(std::string_view text) {
    // Starting with one record of one empty field keeps back() valid and the result non-empty,
    // which Parse relies on for front(). Text that ends in a line feed yields a last record of one
    // empty field: "5;2\n" gives {"5", "2"} and {""}.
    std::vector<Record> records(1, Record(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        if (quoted) {
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
            else quoted = false;
        } else if (c == '"' && field.empty()) {
            // A quote opens only while the field is empty, so a"b keeps its quote as an ordinary
            // character.
            quoted = true;
        } else if (c == ReadCsvLevelFile::SEPARATOR) {
            records.back().emplace_back();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            // Steps over the carriage return so the pair ends one record; a lone carriage return
            // stays in the field.
            if (c == '\r') ++i;
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    return records;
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
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars accepts a minus sign itself, so "+-5" would otherwise be read as -5.
        if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;  // one sign only
    }
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // An empty field or an overflowing number sets ec; the end check refuses leftovers, as in
    // "12a".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::string Shown(std::string_view field) {
    // At most 40 bytes, with control characters blanked, keep the error message on one line.
    std::string s(field.substr(0, 40));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return s;
}

bool ReadHeader(const Record& fields, Level& level, const std::string& fileName, std::string& error) {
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
    std::vector<Record> records = Records(text);
    Level level;
    if (!ReadHeader(records.front(), level, fileName, error)) return std::nullopt;
    level.Lines.reserve(records.size() - 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        Record& fields = records[i];
        if (fields.size() > MAX_CELLS) {
            fields.resize(MAX_CELLS);
            level.rowsCut += 1;
        }
        level.Lines.emplace_back(std::move(fields));
    }
    return level;
}

}  // namespace pobbin::Parser
