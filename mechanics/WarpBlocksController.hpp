#pragma once
#include "mechanics/EventBlockWarp.hpp"
#include "platform/Color.hpp"

namespace pobbin {

// Joins two warp blocks into a pair and shows both in the pair's colour.
class WarpBlocksController : public Component {
public:
    // Authored.
    WarpGroup warpGroup = WarpGroup::Blue;
    EventBlockWarp* warpBlock1 = nullptr;
    EventBlockWarp* warpBlock2 = nullptr;
    Color customColor1 = Color::White();  // kept for stage files that carry it; not shown
    Color customColor2 = Color::White();

    void Start() override;
    void SetPair(EventBlockWarp* first, EventBlockWarp* second);
};

}  // namespace pobbin
