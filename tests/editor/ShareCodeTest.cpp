/*
 * Checks stage codes against an encoder written out here by hand, so that ShareCode is not merely
 * compared with itself. Deflate and the two CodeOf functions build a code from its size, checksum
 * and compressed stream. The first test expects the same characters from ShareCode and the same
 * text back; the second feeds Decode codes with one part spoiled and looks for the reason in the
 * error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <zlib.h>

#include "editor/ShareCode.hpp"
#include "platform/render/PngEncoder.hpp"

using namespace pobbin;

namespace {

const std::string STAGE = "name   Two steps\nmoves  2\njumps  0\n\ngrid\n G\n .\n S^\nend\n";

std::string Deflate(const std::string& text) {
    // The buffer starts at zlib's worst case; compress2 then overwrites size with the length
    // really used, and the string is cut to it.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string z(size, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    z.resize(size);
    return z;
}

// A code made from its parts, so each part can be made wrong on its own.
std::string CodeOf(std::uint32_t size, std::uint32_t crc, const std::string& z) {
    std::string payload;
    // Both words go in lowest byte first, size before checksum, whatever the byte order of the
    // machine.
    for (std::uint32_t v : {size, crc})
        for (int i = 0; i < 4; ++i) payload.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    payload += z;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out = "PB1-";
    // Bytes enter at the low end and leave six bits at a time from the top of what is pending.
    // STAGE has 55 bytes, so the first byte is 0x37: its top six bits give 13, 'N', and the two
    // left over join the next zero byte as 48, 'w'.
    std::uint32_t bits = 0;
    int count = 0;
    for (unsigned char b : payload) {
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) out += alphabet[(bits >> (count -= 6)) & 63];
    }
    // Two or four bits may remain; they are filled up with zeros on the right, and no padding
    // character follows.
    if (count > 0) out += alphabet[(bits << (6 - count)) & 63];
    return out;
}

std::string CodeOf(const std::string& text) {
    return CodeOf(static_cast<std::uint32_t>(text.size()), PngEncoder::Crc32(text), Deflate(text));
}

TEST(ShareCodeTest, ACodeGivesBackTheStageFileByteForByte) {
    const std::string code = ShareCode::Encode(STAGE);
    EXPECT_EQ(code.rfind("PB1-", 0), 0u);
    EXPECT_EQ(code, CodeOf(STAGE)) << "the layout the code's comment describes";
    std::string error;
    auto decoded = ShareCode::Decode(code, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->text, STAGE);
    EXPECT_EQ(decoded->stage.name, "Two steps");
    // Pasted from a chat, split over lines.
    std::string wrapped = "  " + code.substr(0, 10) + "\r\n" + code.substr(10) + "\n";
    EXPECT_TRUE(ShareCode::Decode(wrapped, error)) << error;
}

TEST(ShareCodeTest, HostileCodesAreRefusedWithAReason) {
    const std::string good = CodeOf(STAGE);
    std::string bomb(ShareCode::MAX_STAGE_BYTES * 4, ' ');
    struct Case {
        const char* what;
        std::string code;
        std::string says;
    };
    // Nine characters leave only five after the prefix, 30 bits, which is less than the eight
    // header bytes. In the case of the long stream the checksum does match the first 100 bytes, so
    // only the excess length can refuse it. The last case has no prefix either, yet must be
    // refused for its length.
    const Case cases[] = {
        {"not a code", "hello there", "not a stage code"},
        {"another version", "PB2-" + good.substr(4), "another version"},
        {"a stray character", good.substr(0, 12) + "!" + good.substr(13), "character no code has"},
        {"truncated in the header", good.substr(0, 9), "cut short"},
        {"truncated in the stream", good.substr(0, good.size() - 6), "cut short or damaged"},
        {"a wrong checksum", CodeOf(static_cast<std::uint32_t>(STAGE.size()), PngEncoder::Crc32(STAGE) ^ 1, Deflate(STAGE)),
         "checksum"},
        {"oversized by its own word", CodeOf(ShareCode::MAX_STAGE_BYTES + 1, 0, Deflate(STAGE)), "larger than a stage"},
        // A few bytes of code that would inflate to 4 MB: only what the header claims is inflated.
        {"a stream longer than it says", CodeOf(100, PngEncoder::Crc32(bomb.substr(0, 100)), Deflate(bomb)), "damaged"},
        {"a stage the format refuses", CodeOf("grid\n S^ .\nend\n"), "the stage has no goal"},
        {"far too long to be a code", std::string(ShareCode::MAX_CODE_CHARS + 1, 'A'), "far longer"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ShareCode::Decode(c.code, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
