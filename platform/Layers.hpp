#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace pobbin {

// Named physics layers (0..31) and masks built from them.
// Built-in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, "Ground" 8.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int ALL = ~0;

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static int GetMask(std::initializer_list<std::string_view> names);
    static void Define(int layer, std::string_view name);
};

}  // namespace pobbin
