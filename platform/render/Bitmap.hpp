#pragma once
#include <cstdint>
#include <vector>

#include "platform/Color.hpp"

namespace pobbin {

// An RGBA picture, 8 bits per channel, rows from the top. Sprites are made as images in code and
// the window backend uploads them; screenshots come back as images too.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
    Color PixelColor(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
};

}  // namespace pobbin
