/*
 * While the developer overlay is visible, each update reads the hero, the turn sequencer's static
 * counters and the ranking singleton, and writes them as text lines under fixed keys; destroying
 * the component takes those lines away again.
 */
#include "content/StageDevOverlay.hpp"

#include <string>

#include "core/RankingManager.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "platform/DevOverlay.hpp"

namespace pobbin {

void StageDevOverlay::Update() {
    if (!DevOverlay::visible()) return;  // nothing to format while nobody looks
    UnitMovement* h = hero.Get();
    if (!h) return;
    std::string turn = h->playerState == UnitMovement::UnitState::Idle ? "Idle" : "Moving";
    turn += " (sequences " + std::to_string(TurnSequencer::sequenceCount) + ", movements " +
            std::to_string(TurnSequencer::movementCount) + ", late " + std::to_string(TurnSequencer::lateEventCount) + ")";
    DevOverlay::SetLine("turn", turn);
    if (h->resources)
        DevOverlay::SetLine("moves", "steps " + std::to_string(h->resources->steps) + ", jumps " +
                                         std::to_string(h->resources->jumps));
    // A missing ranking manager is written as None, so an old rank does not stay on screen.
    const RankingManager* rm = RankingManager::instance.Get();
    DevOverlay::SetLine("rank", rm ? RankName(rm->rank()) : "None");
}

void StageDevOverlay::OnDestroy() {
    // These must match the keys Update sets, or a line would outlive its stage.
    for (const char* key : {"turn", "moves", "rank"}) DevOverlay::RemoveLine(key);
}

}  // namespace pobbin
