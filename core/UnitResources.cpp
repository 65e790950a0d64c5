/*
 * Keeps running step and jump totals and passes each new total to the display, then to the rank
 * manager. SetDisplay looks both up and must run again for a replaced display to be updated.
 */
#include "core/UnitResources.hpp"

#include "core/BudgetDisplays.hpp"
#include "core/RankingManager.hpp"

namespace pobbin {

void UnitResources::Start() {
    steps = 0;
    jumps = 0;
    SetDisplay();
}

void UnitResources::SetDisplay() {
    playerInterface = StepJumpDisplayRegistry::Current();
    rankingManager = RankingManager::instance;
    if (playerInterface) {
        playerInterface->SetStepsDisplay(steps);
        playerInterface->SetJumpsDisplay(jumps);
    }
}

void UnitResources::UseStep() {
    steps += 1;
    // A cached display that is no longer the registered one is skipped, while counting and the
    // rank comparison go on.
    if (IStepJumpDisplay* ui = StepJumpDisplayRegistry::Current(); ui && ui == playerInterface) ui->SetStepsDisplay(steps);
    if (RankingManager* rm = rankingManager.Get()) rm->CompareSteps(steps);
}

void UnitResources::UseJump() {
    jumps += 1;
    if (IStepJumpDisplay* ui = StepJumpDisplayRegistry::Current(); ui && ui == playerInterface) ui->SetJumpsDisplay(jumps);
    if (RankingManager* rm = rankingManager.Get()) rm->CompareJumps(jumps);
}

}  // namespace pobbin
