/*
 * Checks the binary wrapping around a save's JSON text, both by calling the encoder and decoder
 * directly and by going through SaveSystem and a real file. Small helpers build the expected
 * streams by hand, so the encoder is not judged by its own output: a 17-byte header, a string
 * record with a variable-length size, and an end byte. The decoder then gets valid variants,
 * faulty streams and cut-off files. Tests that use the disk save first and then call Restart, so
 * that the next progress() call reads the file back.
 */
#include "progress/SaveFileFormat.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "ProgressTestSupport.hpp"
#include "progress/ProgressJson.hpp"

namespace pobbin {
namespace {

using testing::FileBytes;
using testing::ProgressTest;

std::string Int32(std::int32_t v) {
    std::string out(4, '\0');
    // Lowest byte first. The cast to unsigned makes negative ids shift as plain bits, so -1
    // becomes FF FF FF FF.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

std::string Header(std::int32_t rootId = 1, std::int32_t major = 1, std::int32_t minor = 0) {
    return std::string(1, '\x00') + Int32(rootId) + Int32(-1) + Int32(major) + Int32(minor);
}

// Writes the size in groups of seven bits, lowest group first, with the top bit set while more
// groups follow: 300 gives AC, then 02. The loop tests at its end so that an empty text still gets
// one zero byte.
std::string ObjectString(std::int32_t id, const std::string& text) {
    std::string out = "\x06" + Int32(id);
    std::size_t n = text.size();
    do {
        unsigned char b = n & 0x7F;
        n >>= 7;
        out.push_back(static_cast<char>(b | (n ? 0x80 : 0)));
    } while (n);
    return out + text;
}

const std::string END = "\x0B";

TEST_F(ProgressTest, ANewRecordOfASmallCatalogueIsWrittenByteForByte) {
    std::string error;
    auto catalogue =
        WorldDataScriptableObject::LoadFromFile(POBBIN_FIXTURES_DIR "/save/small-catalogue.json", error);
    ASSERT_NE(catalogue, nullptr) << error;
    WorldDataScriptableObject::SetWorldData(catalogue);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    ASSERT_TRUE(SaveSystem::Save());
    EXPECT_EQ(FileBytes(SavePath()), FileBytes(POBBIN_FIXTURES_DIR "/save/new-record.zud"));
}

struct LengthCase {
    std::size_t length;
    std::string prefix;
};

// The lengths sit on both sides of the points where the prefix grows. 40000 is 64 + 56 * 128 + 2 *
// 16384, hence C0 B8 02.
const LengthCase LENGTH_CASES[] = {{0, std::string(1, '\0')}, {1, "\x01"}, {127, "\x7F"}, {128, "\x80\x01"},
                                   {16383, "\xFF\x7F"}, {16384, std::string("\x80\x80\x01", 3)},
                                   {40000, std::string("\xC0\xB8\x02", 3)}};

TEST(SaveFileFormatTest, TheLengthPrefixTakesOneTwoOrThreeBytes) {
    for (const LengthCase& c : LENGTH_CASES) {
        const std::string text(c.length, 'j');
        const std::string bytes = SaveFileFormat::Encode(text);
        EXPECT_EQ(bytes, Header() + "\x06" + Int32(1) + c.prefix + text + END) << c.length;
        std::string_view back;
        std::string error;
        ASSERT_TRUE(SaveFileFormat::Decode(bytes, back, error)) << error;
        EXPECT_EQ(back, text);
    }
}

// A whole record's text is a few hundred bytes at least, so through the save only the longer lengths
// can be reached; the skin id pads the text to each length.
TEST_F(ProgressTest, RecordTextsAcrossTheLengthByteBoundariesSaveAndLoad) {
    SaveSystem::progress().levelsData.clear();
    SaveSystem::progress().currentSkin = "";
    const std::size_t base = ProgressJson::Write(SaveSystem::progress()).size();
    for (const LengthCase& c : LENGTH_CASES) {
        // base is the text size with an empty skin, and each 'k' adds one byte. A length equal to
        // base is skipped too, because an empty skin would come back from the load as "Default".
        if (c.length <= base) continue;
        SaveSystem::progress().currentSkin = std::string(c.length - base, 'k');
        ASSERT_TRUE(SaveSystem::Save());
        const std::string bytes = FileBytes(SavePath());
        // 22 is the 17-byte header, the 06 tag and the 4-byte id; the last 1 is the end byte.
        ASSERT_EQ(bytes.size(), 22 + c.prefix.size() + c.length + 1);
        EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.back(), '\x0B');
        Restart();
        EXPECT_EQ(SaveSystem::progress().currentSkin.size(), c.length - base);
        EXPECT_TRUE(SaveSystem::lastLoadFault().empty()) << SaveSystem::lastLoadFault();
        SaveSystem::progress().levelsData.clear();
    }
}

TEST_F(ProgressTest, TheLengthCountsUtf8BytesNotCharacters) {
    // 13 bytes but 8 characters. The literal is split after B6 because a hex escape takes in all
    // hex digits that follow, and the two letters b would become part of it.
    const std::string skin = "P\xC3\xB6" "bb\xC3\xAF" "n \xF0\x9F\x90\xB8";  // 4 + 2-byte letters and a 4-byte emoji
    SaveSystem::progress().currentSkin = skin;
    ASSERT_TRUE(SaveSystem::Save());
    const std::string bytes = FileBytes(SavePath());
    std::string_view text;
    std::string error;
    ASSERT_TRUE(SaveFileFormat::Decode(bytes, text, error)) << error;
    EXPECT_NE(text.find("\"currentSkin\":\"" + skin + "\""), std::string_view::npos);
    EXPECT_EQ(bytes.size(), 22 + 2 + text.size() + 1);
    Restart();
    EXPECT_EQ(SaveSystem::progress().currentSkin, skin);
}

TEST(SaveFileFormatTest, ReadsStreamsWithLibraryRecordsAndOtherStrings) {
    // The 0B here is the length of the 11-character name, not the end byte, so a decoder that
    // scanned for 0B would stop too soon.
    const std::string library = "\x0C" + Int32(2) + "\x0B" + "Pobbin.Data";
    const std::string cases[] = {
        Header() + ObjectString(1, "{\"a\":1}") + END,
        Header() + library + ObjectString(1, "{\"a\":1}") + END,
        Header(5) + ObjectString(3, "other") + ObjectString(5, "{\"a\":1}") + END,
        Header() + ObjectString(1, "{\"a\":1}") + END + "trailing bytes are never read",
    };
    for (const std::string& bytes : cases) {
        std::string_view text;
        std::string error;
        ASSERT_TRUE(SaveFileFormat::Decode(bytes, text, error)) << error;
        EXPECT_EQ(text, "{\"a\":1}");
    }
}

TEST(SaveFileFormatTest, RefusesWhatIsNotAStringStream) {
    struct Case {
        std::string bytes;
        const char* fault;
    };
    // Two rows turn on the length prefix. FF FF FF FF 7F is five full groups, or 2^35 - 1, beyond
    // a 32-bit size. The prefix 10 promises 16 bytes where six remain, counting the end byte.
    const Case cases[] = {
        {"", "ends early"},
        {"{\"levelsData\":[]}", "no stream header"},
        {Header(1, 2, 0) + ObjectString(1, "x") + END, "unsupported stream version 2.0"},
        {Header() + END, "the root object is not a string"},
        {Header(2) + ObjectString(1, "x") + END, "the root object is not a string"},
        {Header() + "\x05" + Int32(1) + END, "the root object is not a string"},
        {Header() + "\x0A" + END, "the root object is not a string"},
        {Header() + ObjectString(1, "x") + ObjectString(1, "y") + END, "appears twice"},
        {Header() + ObjectString(1, "x"), "ends early"},
        {Header() + "\x06" + Int32(1) + "\xFF\xFF\xFF\xFF\x7F" + "x" + END, "out of range"},
        {Header() + "\x06" + Int32(1) + "\x10" + "short", "ends early"},
    };
    for (const Case& c : cases) {
        std::string_view text;
        std::string error;
        EXPECT_FALSE(SaveFileFormat::Decode(c.bytes, text, error));
        EXPECT_NE(error.find(c.fault), std::string::npos) << error << " / expected: " << c.fault;
    }
}

TEST(SaveFileFormatTest, EveryTruncationOfAFileIsRefused) {
    const std::string bytes = SaveFileFormat::Encode(std::string(300, 'x'));
    // The whole file is 22 + 2 + 300 + 1 = 325 bytes, so n runs from 0 to 324. The cut at 23 falls
    // between the two prefix bytes, and the one at 324 drops just the end byte.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string_view text;
        std::string error;
        EXPECT_FALSE(SaveFileFormat::Decode(std::string_view(bytes).substr(0, n), text, error)) << n;
    }
}

}  // namespace
}  // namespace pobbin
