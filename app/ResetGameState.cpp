/*
 * Clears the process-wide state piece by piece, each through its owner's own reset where it has
 * one. Nothing is found automatically, so new static state that a run changes needs its own line
 * here.
 */
#include "app/ResetGameState.hpp"

#include "core/BudgetDisplays.hpp"
#include "core/GroundContact.hpp"
#include "core/RankingManager.hpp"
#include "core/TurnSequencer.hpp"
#include "input/PlayerControlOptions.hpp"
#include "mechanics/CollectableManager.hpp"
#include "progress/Award.hpp"
#include "progress/CollectableList.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"

namespace pobbin {

void ResetGameState() {
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    CollectableList::ResetForTests();
    Award::ResetReferenceIdsForTests();
    PlayerControlOptions::ResetForTests();
    TurnSequencer::ResetData();
    RankingManager::instance.Reset();
    CollectableManager::instance.Reset();
    GroundContact::heroGround.Reset();
    // Pointer and owner are cleared together, so neither outlasts the run.
    StepJumpDisplayRegistry::instance = nullptr;
    StepJumpDisplayRegistry::owner.Reset();
}

}  // namespace pobbin
