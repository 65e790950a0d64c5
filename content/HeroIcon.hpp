#pragma once
#include "platform/render/Bitmap.hpp"

namespace pobbin {

// The game's icon: the hero seen face on, its round body, eyes and leaf lit like the model in a
// stage, on a clear background so it sits on any menu or dock.
class HeroIcon {
public:
    // Sizes a desktop looks for in the icon theme.
    static constexpr int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    // Sizes a browser looks for: the tab's icon, a phone's home screen, an installed app's splash.
    static constexpr int WEB_SIZES[] = {32, 180, 192, 512};

    // A square picture of size x size pixels; empty for a size below 1.
    static Bitmap Draw(int size);
};

}  // namespace pobbin
