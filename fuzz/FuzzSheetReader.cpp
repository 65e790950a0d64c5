// Feeds arbitrary bytes to the spreadsheet stage reader. Whatever the bytes, reading must neither
// crash nor leak; a sheet that was read has rows of at most fifteen cells of valid UTF-8; and writing
// it back as a spreadsheet saves it (quoting what needs quotes) and reading that gives the same stage.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stages/ReadCsvLevelFile.hpp"
#include "platform/TextDecoder.hpp"

namespace {

using pobbin::Parser::Level;
using pobbin::Parser::ReadCsvLevelFile;

// A field as a spreadsheet writes it: in quotes, with quotes doubled, when it holds what would
// otherwise end it or be read as a quote.
std::string Quoted(const std::string& cell) {
    if (cell.find_first_of(";\n\r\"") == std::string::npos) return cell;
    std::string out = "\"";
    for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string Written(const Level& level) {
    std::string text = std::to_string(level.Moves) + ";" + std::to_string(level.Jumps);
    for (const auto& line : level.Lines) {
        text += "\n";
        for (std::size_t i = 0; i < line.Cells.size(); ++i) text += (i ? ";" : "") + Quoted(line.Cells[i]);
    }
    return text;
}

void CheckCells(const Level& level) {
    for (const auto& line : level.Lines) {
        if (line.Cells.empty() || line.Cells.size() > ReadCsvLevelFile::MAX_CELLS) std::abort();
        for (const std::string& cell : line.Cells)
            if (!pobbin::TextDecoder::IsValidUtf8(cell)) std::abort();
    }
}

bool Same(const Level& a, const Level& b) {
    if (a.Moves != b.Moves || a.Jumps != b.Jumps || a.Lines.size() != b.Lines.size()) return false;
    for (std::size_t i = 0; i < a.Lines.size(); ++i)
        if (a.Lines[i].Cells != b.Lines[i].Cells) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = ReadCsvLevelFile::Parse(bytes, "fuzz.csv", error);
    if (!level) {
        if (error.rfind("fuzz.csv:1: ", 0) != 0) std::abort();
        return 0;
    }
    CheckCells(*level);
    auto again = ReadCsvLevelFile::Parse(Written(*level), "fuzz.csv", error);
    if (!again || !Same(*level, *again)) std::abort();
    return 0;
}
