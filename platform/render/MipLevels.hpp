#pragma once
#include <vector>

#include "platform/render/Bitmap.hpp"

namespace pobbin {

// The smaller copies of a picture that a texture samples when it is drawn smaller than it is: each
// half the size of the one above (rounded down, never under 1 x 1), every pixel the average of the
// two by two above it. Made on the processor because a software renderer asked to make them
// compiles a drawing program of its own for the job, which costs more than the averaging.
class MipLevels {
public:
    // Level 1 on: the half of the picture, then its half, down to one pixel.
    static std::vector<Bitmap> Below(const Bitmap& image) { return Below(image.width, image.height, image.rgba.data()); }
    static std::vector<Bitmap> Below(int width, int height, const std::uint8_t* rgba);
    static Bitmap Half(const Bitmap& image) { return Half(image.width, image.height, image.rgba.data()); }
    // Rows from the top, four bytes a pixel, as in a Bitmap.
    static Bitmap Half(int width, int height, const std::uint8_t* rgba);
};

}  // namespace pobbin
