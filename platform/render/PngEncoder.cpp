/*
 * Builds a PNG in memory as a signature followed by three chunks: header, image data and end mark.
 * Encode lays the rows out in one buffer, ZlibStream wraps that buffer, and PutChunk frames the
 * result with its length and checksum. Write stores the bytes only once the whole file has been
 * built.
 */
#include "platform/render/PngEncoder.hpp"

#include <algorithm>
#include <array>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"

#if POBBIN_HAVE_ZLIB
#include <zlib.h>
#endif

namespace pobbin {

namespace {

// Each entry is the effect of one byte on the checksum after eight bit steps, so Crc32 can take a
// byte at a time. The table is built on the first call and shared from then on.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Highest byte first, the order PNG and the zlib trailer require: 1280 becomes 00 00 05 00.
void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>((v >> 24) & 0xFF));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    // The length counts the data alone, while the checksum below covers the type and the data.
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type, 4);
    typed += data;
    out += typed;
    PutU32(out, PngEncoder::Crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks, each at most 65535 bytes.
std::string StoredZlib(const std::string& raw) {
    constexpr std::size_t MAX_BLOCK = 65535;
    std::string z;
    // Five bytes of header for each block, plus room for the stream header, a last partial block
    // and the trailer.
    z.reserve(raw.size() + raw.size() / MAX_BLOCK * 5 + 16);
    z.push_back(static_cast<char>(0x78));
    z.push_back(static_cast<char>(0x01));
    std::size_t pos = 0;
    // The body runs at least once, so empty input still yields a final block, without which the
    // stream would have no end.
    do {
        std::size_t len = std::min(MAX_BLOCK, raw.size() - pos);
        bool last = pos + len >= raw.size();
        z.push_back(static_cast<char>(last ? 1 : 0));
        // Unlike the trailer, the block length goes low byte first and is followed by its
        // complement: 65535 is written FF FF 00 00.
        z.push_back(static_cast<char>(len & 0xFF));
        z.push_back(static_cast<char>((len >> 8) & 0xFF));
        z.push_back(static_cast<char>(~len & 0xFF));
        z.push_back(static_cast<char>((~len >> 8) & 0xFF));
        z.append(raw, pos, len);
        pos += len;
    } while (pos < raw.size());
    PutU32(z, PngEncoder::Adler32(raw));
    return z;
}

// The image data as a zlib stream: compressed where the build has zlib (a 1280 x 720 frame is 3.7 MB
// stored), stored blocks where it has not (the browser build) or compressing fails.
std::string ZlibStream(const std::string& raw) {
#if POBBIN_HAVE_ZLIB
    // compress2 reads size as the room available and sets it to the bytes used, hence the
    // worst-case buffer and the resize afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string z(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) == Z_OK) {
        z.resize(size);
        return z;
    }
#endif
    return StoredZlib(raw);
}

}  // namespace

std::uint32_t PngEncoder::Crc32(std::string_view bytes) {
    const auto& table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t PngEncoder::Adler32(std::string_view bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : bytes) {
        // Reducing at every byte keeps both sums below 65521, so they fit 16 bits each and cannot
        // overflow. The single byte "a" (97) gives a = 98 and b = 98.
        a = (a + ch) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::string PngEncoder::Encode(const Bitmap& image) {
    // The size must match exactly because each row below is copied by pointer, with no further
    // bounds check.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("render", "cannot encode an empty or malformed image as PNG");
        return {};
    }
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(out, "IHDR", header);

    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::string raw;
    // One extra byte a row for the filter type: 1280 x 720 needs 5121 * 720 = 3,687,120 bytes.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');  // filter type "none" for every row
        raw.append(reinterpret_cast<const char*>(image.At(0, y)), rowBytes);
    }
    PutChunk(out, "IDAT", ZlibStream(raw));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngEncoder::Write(const Bitmap& image, const std::string& path) {
    std::string bytes = Encode(image);
    // An encoded image has at least its signature, so empty bytes can only mean that Encode
    // refused it and has already logged why.
    if (bytes.empty()) return false;
    return Storage::WriteAtomic(path, bytes);
}

}  // namespace pobbin
