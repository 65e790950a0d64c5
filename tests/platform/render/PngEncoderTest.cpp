/*
 * Encodes small bitmaps to PNG, takes the bytes apart again with a separate decoder and compares
 * the pixels with the originals. Decode walks the chunks, recomputes each CRC with SlowCrc, joins
 * the image data and unpacks it by one of two routes chosen by POBBIN_HAVE_ZLIB. The tests then
 * look at the returned Decoded, so a damaged checksum and a wrong pixel show up as separate
 * failures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "backends/headless/Harness.hpp"
#include "platform/Storage.hpp"
#include "platform/render/PngEncoder.hpp"

#if POBBIN_HAVE_ZLIB
#include <zlib.h>
#endif

using namespace pobbin;

namespace {

// Big-endian, as PNG stores its numbers. Each char passes through uint8_t first, since a signed
// char of 0x80 or more would sign-extend and flood the higher bytes with ones.
std::uint32_t ReadU32(const std::string& s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// A bit-at-a-time CRC, written apart from the encoder's table version.
std::uint32_t SlowCrc(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // The subtraction makes a mask without a branch: all ones when the low bit is set, zero
        // otherwise.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

struct Decoded {
    int width = 0, height = 0;
    std::string pixels;  // filter bytes removed
    // Starts true and one bad chunk clears it, while adlerOk starts false and must be earned by a
    // stream that unpacks.
    bool crcOk = true;
    bool adlerOk = false;
};

// Reads back what the encoder writes: chunks with their CRCs, and the zlib stream (compressed where the
// build has zlib, stored deflate blocks where it has not).
Decoded Decode(const std::string& png) {
    Decoded d;
    std::string idat;
    std::size_t at = 8;
    // A chunk with no data still takes 12 bytes: length, type and CRC, four each.
    while (at + 12 <= png.size()) {
        std::uint32_t len = ReadU32(png, at);
        std::string typed = png.substr(at + 4, 4 + len);
        // The CRC covers the type and the data but not the length.
        if (SlowCrc(typed) != ReadU32(png, at + 8 + len)) d.crcOk = false;
        std::string type = typed.substr(0, 4), data = typed.substr(4);
        if (type == "IHDR") {
            d.width = static_cast<int>(ReadU32(data, 0));
            d.height = static_cast<int>(ReadU32(data, 4));
        }
        // The stream may be split anywhere between chunks, so it is joined before unpacking.
        if (type == "IDAT") idat += data;
        at += 12 + len;
    }
    std::string raw;
#if POBBIN_HAVE_ZLIB
    // Compressed: zlib checks the stream's own checksum as it inflates.
    uLongf size = static_cast<uLongf>(d.height) * (static_cast<uLongf>(d.width) * 4 + 1);
    raw.assign(size, '\0');
    d.adlerOk = uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(idat.data()),
                           static_cast<uLong>(idat.size())) == Z_OK &&
                size == raw.size();
#else
    // Skips the two-byte zlib header. Each stored block then has five bytes before its data: the
    // final-block flag, a little-endian length and that length's complement.
    std::size_t p = 2;
    for (;;) {
        bool last = idat[p] & 1;
        std::size_t len = std::uint8_t(idat[p + 1]) | (std::size_t(std::uint8_t(idat[p + 2])) << 8);
        raw += idat.substr(p + 5, len);
        p += 5 + len;
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    // After the last block p rests on the big-endian Adler-32 of the unpacked bytes.
    d.adlerOk = ReadU32(idat, p) == ((b << 16) | a);
#endif
    const std::size_t row = static_cast<std::size_t>(d.width) * 4;
    for (int y = 0; y < d.height; ++y) {
        // Filter 0 leaves a row's bytes as they are, so they can be compared without unfiltering.
        EXPECT_EQ(raw[y * (row + 1)], '\0');
        d.pixels += raw.substr(y * (row + 1) + 1, row);
    }
    return d;
}

// Every channel follows its own formula, so swapped channels or shifted rows would show. Values
// wrap at 256: at x = 299 alpha is 255 - 299 = -44, stored as 212.
Bitmap Pattern(int w, int h) {
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = std::uint8_t(x * 7 + y);
            p[1] = std::uint8_t(y * 13);
            p[2] = std::uint8_t(x ^ y);
            p[3] = std::uint8_t(255 - x);
        }
    return img;
}

TEST(PngEncoderTest, PixelsSurviveAndChecksumsHoldAcrossBlockSizes) {
    // Small, exactly one stored block, and several blocks.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{64, 64}, std::pair{300, 120}}) {
        Bitmap img = Pattern(w, h);
        std::string png = PngEncoder::Encode(img);
        ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        Decoded d = Decode(png);
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
        EXPECT_TRUE(d.crcOk) << w << "x" << h;
        EXPECT_TRUE(d.adlerOk) << w << "x" << h;
        EXPECT_EQ(d.pixels, std::string(img.rgba.begin(), img.rgba.end())) << w << "x" << h;
    }
}

#if POBBIN_HAVE_ZLIB
// A frame of the game is mostly flat colour: stored, 1280 x 720 was 3.7 MB.
TEST(PngEncoderTest, AScreenSizedFrameIsWrittenCompressed) {
    Bitmap img(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = std::uint8_t(y / 3);
            p[1] = std::uint8_t(x < 640 ? 200 : 40);
            p[2] = 120;
            p[3] = 255;
        }
    std::string png = PngEncoder::Encode(img);
    // 1280 x 720 x 4 is 3,686,400 bytes, so the limit is 184,320.
    EXPECT_LT(png.size(), img.rgba.size() / 20);
    Decoded d = Decode(png);
    EXPECT_TRUE(d.adlerOk);
    EXPECT_EQ(d.pixels, std::string(img.rgba.begin(), img.rgba.end()));
}
#endif

TEST(PngEncoderTest, EmptyImageIsRefusedAndWriteGoesToDisk) {
    Harness h;
    EXPECT_TRUE(PngEncoder::Encode(Bitmap()).empty());
    EXPECT_FALSE(PngEncoder::Write(Bitmap(), (h.dataFolder() / "none.png").string()));
    auto path = h.dataFolder() / "shot.png";
    ASSERT_TRUE(PngEncoder::Write(Pattern(5, 4), path.string()));
    auto bytes = Storage::ReadAll(path);
    ASSERT_TRUE(bytes.has_value());
    // Holds only while encoding the same pixels twice gives identical bytes.
    EXPECT_EQ(*bytes, PngEncoder::Encode(Pattern(5, 4)));
}

}  // namespace
