/*
 * Passes one menu state, the stage selection, on to the save system's check and ignores the
 * others.
 */
#include "presentation/OnStartController.hpp"

#include "flow/GameEvent.hpp"
#include "progress/SaveSystem.hpp"

namespace pobbin {

void OnStartController::PlayOnMenuChange(const GameEvent& menuEvent) {
    if (menuEvent.menuState == MenuState::StageSelection) SaveSystem::CheckStage91BeforeRebalancing();
}

}  // namespace pobbin
