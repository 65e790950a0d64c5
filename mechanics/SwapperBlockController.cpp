/*
 * Sorts the child blocks by colour into two lists at the start, then flips activeColor on each
 * ActionEvent and passes it to both lists, so one group turns solid as the other opens.
 */
#include "mechanics/SwapperBlockController.hpp"

#include "core/TurnSequencer.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void SwapperBlockController::Start() {
    redSwapperBlocks.clear();
    blueSwapperBlocks.clear();
    for (SwapperBlock* b : gameObject().GetComponentsInChildren<SwapperBlock>(true))
        (b->swapGroup == SwapGroup::Red ? redSwapperBlocks : blueSwapperBlocks).push_back(b);
    // Puts the authored group in force before any swap, whatever state the blocks came up in.
    SetGroups();
}

void SwapperBlockController::SetGroups() {
    for (SwapperBlock* b : redSwapperBlocks) b->SetActivation(activeColor == SwapGroup::Red);
    for (SwapperBlock* b : blueSwapperBlocks) b->SetActivation(activeColor == SwapGroup::Blue);
}

bool SwapperBlockController::ActionEvent() {
    if (activeColor == SwapGroup::Red) {
        activeColor = SwapGroup::Blue;
    } else if (activeColor == SwapGroup::Blue) {
        activeColor = SwapGroup::Red;
    }
    SetGroups();
    sounds.Play(gameObject(), swapSFX);
    TurnSequencer::EndMovement(this);
    return true;
}

}  // namespace pobbin
