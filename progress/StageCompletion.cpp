/*
 * Brings the saved records and the figures derived from them up to date when a stage ends, and
 * returns what the results panel needs. Record runs one ordered pass: the stage records in
 * SaveSystem change first, then StaticDataManager recomputes the medal total, world rank and open
 * worlds from them, and the ending is checked last. The length of the notification queue before
 * the pass marks where this stage's own notices begin.
 */
#include "progress/StageCompletion.hpp"

#include "progress/AwardsList.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

StageCompletion::Outcome StageCompletion::Record(const WorldDataScriptableObject* catalogue, int world, int stage,
                                                 Rank rank) {
    Outcome outcome;
    const StageIndex next = catalogue ? catalogue->GetNextLevelIndex(world, stage) : StageIndex{};
    outcome.nextInSameWorld = catalogue && next.world == world;
    const std::size_t queuedBefore = SaveSystem::progress().uiEvents.size();
    if (outcome.nextInSameWorld) SaveSystem::UnlockLevel(world, next.level);
    SaveSystem::UpdateBest(world, stage, rank);
    // UpdateBest has to come first, because the total counts the stored ranks; UpdateWorldsList
    // below then compares this total with each world's condition.
    StaticDataManager::UpdateTotalScore();
    StaticDataManager::UpdateWorldRank(world);
    AwardsList::AcquireWorldAward(StaticDataManager::GetWorldRank(world), world);
    StaticDataManager::UpdateWorldsList();
    SaveSystem::CheckEnding();
    GrantEnding();
    outcome.best = SaveSystem::GetCurrent(world, stage).rank;
    outcome.worldCompleteQueued = SaveSystem::HasUIEvent(world, WorldUIEvent::NotificationType::Complete);
    outcome.nextWorldOpen = !outcome.nextInSameWorld && NextWorldIsOpen(catalogue, world);
    outcome.notices = NoticesSince(queuedBefore);
    return outcome;
}

// An ending reached for the first time wins its award and queues the game's result.
void StageCompletion::GrantEnding() {
    const EndingStatus ending = SaveSystem::GetEndingResult();
    // Without mustShow neither the award nor the result notification is given again.
    if (ending.ending == EndingResult::None || !ending.mustShow) return;
    AwardsList::AcquireGoalAward(ending.ending);
    StaticDataManager::ShowEnding();
}

bool StageCompletion::NextWorldIsOpen(const WorldDataScriptableObject* catalogue, int world) {
    if (!catalogue || world >= catalogue->WorldCount()) return false;
    const std::vector<bool>& open = StaticDataManager::unlockedWorlds();
    // Worlds count from 1 and this list from 0, so after world 3 comes world 4, at index 3. The
    // size check covers a list left empty because no catalogue was loaded.
    const auto next = static_cast<std::size_t>(world);  // the next world's index
    return next < open.size() && open[next] && catalogue->StageCount(world + 1) > 0;
}

// Only what this stage's end added: an older notification waits for the stage selection page, or
// every later results panel would repeat it.
std::vector<WorldUIEvent> StageCompletion::NoticesSince(std::size_t queuedBefore) {
    const std::vector<WorldUIEvent>& queue = SaveSystem::progress().uiEvents;
    std::vector<WorldUIEvent> added;
    for (std::size_t i = queuedBefore; i < queue.size(); ++i)
        if (queue[i].notification != WorldUIEvent::NotificationType::Result) added.push_back(queue[i]);
    return added;
}

}  // namespace pobbin
