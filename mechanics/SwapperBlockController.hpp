#pragma once
#include <string>

#include <vector>

#include "mechanics/BlockSounds.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "mechanics/SwapperBlock.hpp"
#include "platform/Component.hpp"

namespace pobbin {

// Swaps which colour group of its child blocks is solid. Driven at the start of the hero's counted
// move (a synchronised countdown), it ends that movement slot before it returns.
class SwapperBlockController : public Component, public IDispatchableEvent {
public:
    // Authored: the group that is solid when the stage starts.
    SwapGroup activeColor = SwapGroup::Red;
    std::string swapSFX = "swap";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    std::vector<SwapperBlock*> redSwapperBlocks;
    std::vector<SwapperBlock*> blueSwapperBlocks;

    void Start() override;
    bool ActionEvent() override;
    void SetGroups();
};

}  // namespace pobbin
