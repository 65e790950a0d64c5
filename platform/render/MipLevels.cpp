/*
 * Shrinks a picture by averaging pixels in blocks of two by two. Each level is computed from the
 * level just above it, so rounding carries down the chain.
 */
#include "platform/render/MipLevels.hpp"

#include <algorithm>

namespace pobbin {

Bitmap MipLevels::Half(int width, int height, const std::uint8_t* rgba) {
    Bitmap half(std::max(1, width / 2), std::max(1, height / 2));
    const auto at = [&](int x, int y) { return rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4; };
    for (int y = 0; y < half.height; ++y) {
        // The clamp matters when a side is 1 pixel long: height 1 gives rows 0 and min(1, 0) = 0,
        // so the same row counts twice and the read stays inside the picture.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* a = at(x0, y0);
            const std::uint8_t* b = at(x1, y0);
            const std::uint8_t* c = at(x0, y1);
            const std::uint8_t* d = at(x1, y1);
            std::uint8_t* out = half.At(x, y);
            // Adding 2 before dividing rounds to nearest: 0, 0, 1, 1 gives 4 / 4 = 1, and four
            // times 255 still gives 255.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return half;
}

std::vector<Bitmap> MipLevels::Below(int width, int height, const std::uint8_t* rgba) {
    std::vector<Bitmap> levels;
    if (width <= 0 || height <= 0 || (width == 1 && height == 1)) return levels;
    levels.push_back(Half(width, height, rgba));
    while (levels.back().width > 1 || levels.back().height > 1) {
        // Built before push_back, which may move the vector's storage and the level being read.
        Bitmap next = Half(levels.back());
        levels.push_back(std::move(next));
    }
    return levels;
}

}  // namespace pobbin
