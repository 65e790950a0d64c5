/*
 * Reads stage sheets from byte strings and from disk and checks the cells, the budgets and the
 * errors that come out. The reader decodes the bytes to UTF-8, takes the first line as the move
 * and jump budgets and splits the rest into rows of cells at semicolons. A header it can't read or
 * a file it won't open gives no level and an error that starts with the file's name; bytes it
 * can't decode become replacement characters instead. Most tests go through Parse with bytes in
 * memory, and the last one goes through Read with real files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>  // mkfifo

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/ScratchDataFolder.hpp"
#include "stages/ReadCsvLevelFile.hpp"
#include "platform/TextDecoder.hpp"

using namespace pobbin;
using Parser::Level;
using Parser::ReadCsvLevelFile;
namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Strips the level down to plain lists of strings, so that whole sheets can be compared with ==.
Rows RowsOf(const Level& level) {
    Rows rows;
    for (const auto& line : level.Lines) rows.push_back(line.Cells);
    return rows;
}

// The error is optional for the caller. The file name passed here is just the text that errors
// begin with; no file is opened.
std::optional<Level> Parse(std::string_view bytes, std::string* error = nullptr) {
    std::string e;
    auto level = ReadCsvLevelFile::Parse(bytes, "fase.csv", e);
    if (error) *error = e;
    return level;
}

// The text in UTF-16 with its byte-order mark; ASCII only, which is all the tests need.
std::string Utf16(std::string_view text, bool bigEndian) {
    // An ASCII character becomes two bytes, one of them zero: 'A' is 00 41 in big-endian order and
    // 41 00 in little-endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        if (bigEndian) out.push_back('\0');
        out.push_back(c);
        if (!bigEndian) out.push_back('\0');
    }
    return out;
}

std::string Utf32LittleEndian(std::string_view text) {
    // The length is given because the mark contains zeros, at which a plain C string would end.
    // Its first two bytes are also the UTF-16 little-endian mark, so a reader has to look for this
    // longer one first.
    std::string out("\xFF\xFE\0\0", 4);
    for (char c : text) out.append(1, c).append(3, '\0');
    return out;
}

TEST(ReadCsvLevelFileTest, HeaderBudgetsAreWholeNumbersWithWhiteSpaceAround) {
    // A sign and white space around a number are accepted, so " +12 ;\t-2\r" gives 12 and -2, and
    // fields after the second are ignored. Two signs, a space between digits, a decimal point or a
    // value beyond int, such as 99999999999, refuse the sheet.
    struct Case {
        const char* header;
        bool ok;
        int moves, jumps;
    } cases[] = {
        {"12;2", true, 12, 2},
        {" +12 ;\t-2\r", true, 12, -2},
        {"12;2;99;anything", true, 12, 2},
        {"\v7\f;0\r", true, 7, 0},
        {"12", false, 0, 0},
        {"", false, 0, 0},
        {"12;x", false, 0, 0},
        {"1 2;3", false, 0, 0},
        {"+-1;2", false, 0, 0},
        {"++1;2", false, 0, 0},
        {"12.0;2", false, 0, 0},
        {"99999999999;1", false, 0, 0},
        {";2", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto level = Parse(c.header, &error);
        ASSERT_EQ(level.has_value(), c.ok) << "'" << c.header << "': " << error;
        if (c.ok) {
            EXPECT_EQ(level->Moves, c.moves) << c.header;
            EXPECT_EQ(level->Jumps, c.jumps) << c.header;
            // No line end follows the header, so there is no row at all, not even an empty one.
            EXPECT_TRUE(level->Lines.empty()) << c.header;
        } else {
            EXPECT_EQ(error.rfind("fase.csv:1: ", 0), 0u) << error;
        }
    }
}

TEST(ReadCsvLevelFileTest, RowsAreSplitAtLineEndsAndSemicolonsOutsideQuotes) {
    // An empty line is a row of one empty cell, and semicolons make cells even with nothing
    // between them: ";;0" gives "", "" and "0". White space in a cell is kept, unlike in the
    // header.
    struct Case {
        const char* text;
        Rows rows;
    } cases[] = {
        {"12;2\nP;0;0;F\n0;A;C;0", {{"P", "0", "0", "F"}, {"0", "A", "C", "0"}}},
        // The empty text after a final line feed is a row of one empty cell.
        {"12;2\n0;0\n", {{"0", "0"}, {""}}},
        // Lines saved with carriage returns read as lines saved without.
        {"12;2\r\n0;0\r\n0\r\n", {{"0", "0"}, {"0"}, {""}}},
        {"12;2\r\nP;F\r\n", {{"P", "F"}, {""}}},
        // Quoted fields as spreadsheets write them: taken whole, "" for a quote.
        {"12;2\n\"P\";\"0;0\";\"a\"\"b\"\n", {{"P", "0;0", "a\"b"}, {""}}},
        {"\"12\";\"2\"\r\n\"line\r\nbreak\";F", {{"line\r\nbreak", "F"}}},
        // A quote inside an unquoted field is only a character.
        {"12;2\nP\"x;F", {{"P\"x", "F"}}},
        {"12;2\n\n;;0", {{""}, {"", "", "0"}}},
        {"12;2\nPB;gh;EOF; 0", {{"PB", "gh", "EOF", " 0"}}},
    };
    for (const Case& c : cases) {
        auto level = Parse(c.text);
        ASSERT_TRUE(level) << c.text;
        EXPECT_EQ(RowsOf(*level), c.rows) << c.text;
    }
}

TEST(ReadCsvLevelFileTest, OnlyTheFirstFifteenFieldsOfARowCount) {
    std::string row;
    // Builds "0;1;2" and so on up to 19, with each field holding its own index; the last one kept
    // is therefore 14.
    for (int i = 0; i < 20; ++i) row += (i ? ";" : "") + std::to_string(i);
    auto level = Parse("1;1\n" + row);
    ASSERT_TRUE(level);
    // The surplus fields are dropped, not carried over into a second row.
    ASSERT_EQ(level->Lines.size(), 1u);
    ASSERT_EQ(level->Lines[0].Cells.size(), 15u);
    EXPECT_EQ(level->Lines[0].Cells.back(), "14");
}

TEST(ReadCsvLevelFileTest, AByteOrderMarkDecidesTheEncoding) {
    const std::string text = "12;2\r\nP;0;0;F\r\n0;A;C;0";
    auto plain = Parse(text);
    ASSERT_TRUE(plain);
    // The same text in four encodings; each must give the rows of the unmarked UTF-8 version.
    for (const std::string& bytes : {"\xEF\xBB\xBF" + text, Utf16(text, false), Utf16(text, true), Utf32LittleEndian(text)}) {
        auto level = Parse(bytes);
        ASSERT_TRUE(level) << bytes.size();
        EXPECT_EQ(level->Moves, 12);
        EXPECT_EQ(RowsOf(*level), RowsOf(*plain));
    }
    // UTF-16 without its mark reads as UTF-8 with NUL characters: the header is no number.
    EXPECT_FALSE(Parse(Utf16(text, false).substr(2)));
}

TEST(ReadCsvLevelFileTest, WhatCannotBeDecodedBecomesAReplacementCharacter) {
    // In UTF-8 each undecodable byte gives one replacement character, so the three bytes of the
    // surrogate give three. In UTF-16 a lone surrogate or an odd last byte gives one. The literal
    // "\xFF" "A" is split because A would otherwise be read as another hex digit.
    struct Case {
        std::string bytes;
        std::string cell;
    } cases[] = {
        {"1;1\n\xFF" "A", "\xEF\xBF\xBD" "A"},
        {"1;1\n\xC3\xA9", "\xC3\xA9"},              // é stays é
        {"1;1\n\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
        {"1;1\n\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short by the end of the file
        {Utf16("1;1\nA", false) + "\x41", "A\xEF\xBF\xBD"},  // an odd byte at the end
        {Utf16("1;1\n", false) + std::string("\x00\xD8", 2), "\xEF\xBF\xBD"},  // a lone high surrogate
    };
    for (const Case& c : cases) {
        auto level = Parse(c.bytes);
        ASSERT_TRUE(level);
        ASSERT_EQ(level->Lines.size(), 1u);
        EXPECT_EQ(level->Lines[0].Cells.at(0), c.cell);
        // Whatever the input, a cell must hold valid UTF-8, so code that uses the cells need not
        // check again.
        EXPECT_TRUE(TextDecoder::IsValidUtf8(level->Lines[0].Cells.at(0)));
    }
}

TEST(ReadCsvLevelFileTest, BinaryGarbageIsRefusedOrReadButNeverBreaksTheReader) {
    // The fixed seed makes a failing round fail again at the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(static_cast<std::size_t>(random() % 300), '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        // Random bytes seldom form a valid header, so every second round gets one in front;
        // otherwise the row splitter would hardly be reached.
        if (round % 2) bytes = "5;5\n" + bytes;
        std::string error;
        auto level = Parse(bytes, &error);
        // Either outcome will do: a refusal must give a reason, and a level must keep the limits
        // on cells and encoding.
        if (!level) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        for (const auto& line : level->Lines) {
            EXPECT_LE(line.Cells.size(), ReadCsvLevelFile::MAX_CELLS);
            for (const std::string& cell : line.Cells) EXPECT_TRUE(TextDecoder::IsValidUtf8(cell));
        }
    }
}

class ReadCsvLevelFileOnDisk : public ::testing::Test {
protected:
    std::optional<Level> Read(const fs::path& file, std::string& error) { return ReadCsvLevelFile(file).Read(error); }
    // Must stay above folder, which is initialised from it.
    ScratchDataFolder scratch;
    const fs::path folder = scratch.folder();
};

TEST_F(ReadCsvLevelFileOnDisk, ReadsARegularFileAndRefusesEverythingElseNamingIt) {
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the read.
    std::ofstream(folder / "fase.csv") << "3;1\nP;F";
    std::string error;
    auto level = Read(folder / "fase.csv", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(RowsOf(*level), (Rows{{"P", "F"}}));

    // The header's 4 bytes come on top of MAX_BYTES zeros, which puts the file just 4 bytes over
    // the limit.
    std::ofstream(folder / "big.csv") << "3;1\n" << std::string(ReadCsvLevelFile::MAX_BYTES, '0');
    ASSERT_EQ(::mkfifo((folder / "pipe.csv").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        const char* fault;
    } cases[] = {
        {folder / "missing.csv", "the file is missing"},
        {folder, "it is a folder, not a file"},
        {folder / "pipe.csv", "it is not a regular file"},  // opening it would wait for a writer
        {"/dev/zero", "it is not a regular file"},
        {folder / "big.csv", "the file is larger than 64 KiB"},
    };
    // Each refusal must come before any content is read: the pipe would block and /dev/zero never
    // ends.
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(Read(c.file, error)) << c.file;
        // The whole message is compared; the file that is too large gets an extra clause on what
        // size to expect.
        EXPECT_EQ(error, c.file.string() + ": " + c.fault + (c.file.filename() == "big.csv" ? "; a stage sheet is much smaller" : ""));
    }
}

}  // namespace
