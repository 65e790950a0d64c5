#pragma once
#include "platform/render/Bitmap.hpp"
#include "skins/SkinLook.hpp"

namespace pobbin {

// A flat front view of a skin for the picture carousel: body, pattern, ears, hat and face, each
// part a soft-edged ellipse in the part's colour.
class SkinPicture {
public:
    static constexpr int SIZE = 128;
    static Bitmap Paint(const SkinLook& look);
};

}  // namespace pobbin
