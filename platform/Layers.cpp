/*
 * Maps layer names to numbers and bit masks through one table shared by the whole process, filled
 * with the built-in names on first use. Lookups and Define work on that same table, so a
 * definition affects later calls.
 */
#include "platform/Layers.hpp"

#include <array>

namespace pobbin {

namespace {
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Ground";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& n = Names();
    // Unnamed slots are skipped so that an empty name gives -1 instead of the first free slot, 3.
    for (int i = 0; i < COUNT; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return (layer >= 0 && layer < COUNT) ? Names()[layer] : std::string(); }

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // An unknown name adds no bit; "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void Layers::Define(int layer, std::string_view name) {
    if (layer >= 0 && layer < COUNT) Names()[layer] = std::string(name);
}

}  // namespace pobbin
