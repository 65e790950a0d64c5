#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/Component.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

// Gives each ground block under this object a look picked at random from a few, so decorative
// ground (the menu's islands) never reads as a repeated tile.
class MaterialChanger : public Component {
public:
    std::vector<Material> materials;

    void Start() override;
    void SetSeed(std::uint32_t seed) { random_.seed(seed); }

private:
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace pobbin
