#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Bitmap.hpp"

namespace pobbin {

// Pictures by name for sprites, materials and particles. The built-in ones are drawn in code on
// first use (white shapes on transparent, so a tint gives them their colour):
//   "arrow-1" "arrow-2" "arrow-3"   push arrows of force 1..3, pointing up the picture (+v)
//   "spin-cw" "spin-ccw" "flip"     turning marks
//   "warp" "crumble" "ring" "circle" "star" "cross" "dash" "soft-dot" "blob" "tile"
// The game may register its own; an unknown name logs once and draws as plain white.
class SpriteLibrary {
public:
    static const Bitmap* Find(std::string_view name);
    static void Register(std::string name, Bitmap image);
    static bool Has(std::string_view name);
    static std::vector<std::string> BuiltInNames();
    static void ResetForTests();
};

}  // namespace pobbin
