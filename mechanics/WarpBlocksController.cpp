/*
 * Links two blocks to each other and gives both one group; if either is missing, neither is
 * touched.
 */
#include "mechanics/WarpBlocksController.hpp"

#include "platform/Log.hpp"

namespace pobbin {

void WarpBlocksController::Start() {
    if (!warpBlock1 || !warpBlock2) {
        Log::Warning("mechanics", "WarpBlocksController: a warp pair needs two blocks; the blocks stay unpaired");
        return;
    }
    warpBlock1->pair = warpBlock2;
    warpBlock2->pair = warpBlock1;
    warpBlock1->SetWarpGroup(warpGroup);
    warpBlock2->SetWarpGroup(warpGroup);
}

// Only stores the blocks; Start does the linking, so call this before it.
void WarpBlocksController::SetPair(EventBlockWarp* first, EventBlockWarp* second) {
    warpBlock1 = first;
    warpBlock2 = second;
}

}  // namespace pobbin
