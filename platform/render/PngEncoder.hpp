#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.hpp"

namespace pobbin {

// Writes images as PNG without an outside library: the pixel rows go into zlib "stored" blocks,
// which every reader accepts. Files are larger than compressed ones, which is fine for screenshots.
class PngEncoder {
public:
    // The whole PNG file (RGBA, 8 bits per channel); empty for an empty image.
    static std::string Encode(const Bitmap& image);
    // Encodes and writes through Storage::WriteAtomic; false (and a log line) on failure.
    static bool Write(const Bitmap& image, const std::string& path);

    static std::uint32_t Crc32(std::string_view bytes);
    static std::uint32_t Adler32(std::string_view bytes);
};

}  // namespace pobbin
