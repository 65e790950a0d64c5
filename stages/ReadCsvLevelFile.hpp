#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "stages/ReadFile.hpp"

namespace pobbin::Parser {

// Reads a stage laid out in a spreadsheet and saved as semicolon-separated text. Line 1 holds the
// step and jump budgets; every further line is one grid row of at most MAX_CELLS cells. Lines end
// at a line feed, with or without a carriage return before it; a field in double quotes is read
// whole, as spreadsheets write a field that holds a semicolon or a quote.
class ReadCsvLevelFile : public ReadFile {
public:
    static constexpr std::size_t MAX_CELLS = 15;
    static constexpr char SEPARATOR = ';';

    using ReadFile::ReadFile;
    std::optional<Level> Read(std::string& error) override;

    // The same for bytes already in memory; fileName only names the file in the error.
    static std::optional<Level> Parse(std::string_view bytes, const std::string& fileName, std::string& error);
};

}  // namespace pobbin::Parser
