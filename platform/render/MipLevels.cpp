#include "platform/render/MipLevels.hpp"

#include <algorithm>

namespace pobbin {

Bitmap MipLevels::Half(const Bitmap& image) {
    Bitmap half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < half.height; ++y) {
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            const std::uint8_t* a = image.At(x0, y0);
            const std::uint8_t* b = image.At(x1, y0);
            const std::uint8_t* c = image.At(x0, y1);
            const std::uint8_t* d = image.At(x1, y1);
            std::uint8_t* out = half.At(x, y);
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return half;
}

std::vector<Bitmap> MipLevels::Below(const Bitmap& image) {
    std::vector<Bitmap> levels;
    const Bitmap* above = &image;
    while (!above->empty() && (above->width > 1 || above->height > 1)) {
        levels.push_back(Half(*above));
        above = &levels.back();
    }
    return levels;
}

}  // namespace pobbin
