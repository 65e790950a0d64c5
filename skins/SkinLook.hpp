#pragma once
#include <string>

#include "platform/Color.hpp"

namespace pobbin {

// How one skin dresses the hero, as the skins file describes it; content turns it into a model.
// Every part has a plain "none" so a look says only what it adds.
struct SkinLook {
    std::string body = "round";      // round, tall, wide, pear, cube
    Color bodyColor = Color::FromBytes(255, 117, 140);
    std::string pattern = "none";    // none, belly, spots, stripes, mask
    Color patternColor = Color::White();
    std::string eyes = "round";      // round, big, sleepy, visor
    Color eyeColor = Color::FromBytes(20, 20, 30);
    std::string hat = "leaf";        // none, leaf, crown, tophat, cap, antennae, horns, halo, beanie, flower
    Color hatColor = Color::FromBytes(89, 191, 77);
    std::string ears = "none";       // none, cat, bunny, round, fins
    Color earColor = Color::White();
    std::string tail = "none";       // none, round, fox, stinger, spikes, flame
    Color tailColor = Color::White();
    Color glow = Color::Black();     // added light; black for none
};

}  // namespace pobbin
