/*
 * Derives the medal total, world ranks and open worlds from the stage records, and queues a
 * notification when one of them improves. The first access through EnsureStarted computes
 * everything; after that the callers refresh it in order, total first, since the opening of worlds
 * depends on it. Opening a world also unlocks its first stage in SaveSystem, so the derived state
 * feeds back into the records.
 */
#include "progress/StaticDataManager.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr std::int32_t MEDALS_PER_WORLD = 6;

// All the derived state in one object, so that a reset is a single assignment. medalsPerWorld is a
// field and not just the constant because RecordsMacro lowers it to 0.
struct MedalState {
    bool started = false;
    std::map<int, Rank> worldsRanks;
    std::int32_t totalMedals = 0;
    std::vector<bool> unlockedWorlds;
    std::int32_t medalsPerWorld = MEDALS_PER_WORLD;
};

MedalState& State() {
    static MedalState state;
    return state;
}

void Notify(int world, WorldUIEvent::NotificationType type) { SaveSystem::AddUIEvent(world, type); }
}  // namespace

void StaticDataManager::EnsureStarted() {
    MedalState& s = State();
    if (s.started) return;
    // Set before the work below, since both calls come back through EnsureStarted and would
    // otherwise recurse without end.
    s.started = true;
    UpdateTotalScore();
    MakeWorldsLists();
}

std::map<int, Rank>& StaticDataManager::worldsRanks() {
    EnsureStarted();
    return State().worldsRanks;
}

std::int32_t StaticDataManager::totalMedals() {
    EnsureStarted();
    return State().totalMedals;
}

std::vector<bool>& StaticDataManager::unlockedWorlds() {
    EnsureStarted();
    return State().unlockedWorlds;
}

// The record in memory, never the file read again: after a write that failed (the disk full) the
// file is older than the play, and reading it back would take the stages just won away.
const std::vector<LevelData>& StaticDataManager::GetProgressData() { return SaveSystem::progress().levelsData; }

const Reordable<World>* StaticDataManager::GetWorlds() {
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    return catalogue ? &catalogue->worlds : nullptr;
}

void StaticDataManager::UpdateTotalScore() {
    EnsureStarted();
    const std::vector<LevelData>& stages = GetProgressData();
    // One medal for each ranked stage, whatever the rank.
    State().totalMedals = static_cast<std::int32_t>(
        std::count_if(stages.begin(), stages.end(), [](const LevelData& s) { return s.rank != Rank::None; }));
}

std::int32_t StaticDataManager::MedalsCountToUnlock(int world) {
    EnsureStarted();
    const MedalState& s = State();
    // World 3 with 10 medals won gives 2 * 6 - 10 = 2 still missing. World 1 needs 0, so it is met
    // from the start.
    return (world - 1) * s.medalsPerWorld - s.totalMedals;
}

void StaticDataManager::MakeWorldsLists() {
    EnsureStarted();
    // A filled list is kept. After a missing catalogue it is still empty, so a later call tries
    // again.
    if (!State().unlockedWorlds.empty()) return;
    const Reordable<World>* worlds = GetWorlds();
    if (!worlds) {
        Log::Warning("progress", "no world catalogue is loaded; every world stays closed");
        return;
    }
    // A copy, because the loop calls SaveSystem::UnlockLevel while it walks the stages.
    const std::vector<LevelData> stages = GetProgressData();
    for (int i = 0; i < worlds->Count(); ++i) {
        const int w = i + 1;
        const bool earned = MedalsCountToUnlock(w) <= 0;
        bool open = earned;
        bool hasFirstStage = false;
        bool firstStageLocked = false;
        for (const LevelData& stage : stages) {
            if (stage.world != w) continue;
            // An unlocked or ranked stage keeps its world open here even when the medals fall
            // short.
            if (stage.unlocked || stage.rank != Rank::None) open = true;
            if (stage.level == 1 && !hasFirstStage) {
                hasFirstStage = true;
                firstStageLocked = !stage.unlocked;
            }
        }
        State().unlockedWorlds.push_back(open);
        // A run stopped between the medal that opened a world and the unlock of its first stage would
        // otherwise leave the world open with nothing to enter, for good: the flag is already set.
        if (open && (!hasFirstStage || (earned && firstStageLocked))) SaveSystem::UnlockLevel(w, 1);
        UpdateWorldRank(w);
    }
}

void StaticDataManager::UpdateWorldRank(int world) {
    EnsureStarted();
    const Reordable<World>* worlds = GetWorlds();
    if (!worlds) return;
    const int stagesInCatalogue = (world >= 1 && world <= worlds->Count()) ? (*worlds)[world - 1].Levels.Count() : 0;
    int records = 0;
    // The world's rank is its lowest stage rank: start at the top and take the minimum, so Gold,
    // Gold and None give None.
    Rank rank = Rank::Gold;
    for (const LevelData& stage : GetProgressData()) {
        if (stage.world != world) continue;
        ++records;
        rank = std::min(rank, stage.rank);
    }
    // A stage without a record counts as unranked: 5 records in a world of 6 stages leave the
    // world at None.
    if (records < stagesInCatalogue) rank = Rank::None;
    std::map<int, Rank>& ranks = State().worldsRanks;
    auto stored = ranks.find(world);
    if (stored == ranks.end()) {
        ranks.emplace(world, rank);  // the first computation in a run never announces
    } else {
        // Compared before the new rank is stored, so each rise is announced once and an unchanged
        // rank stays silent.
        if (stored->second < rank) Notify(world, WorldUIEvent::NotificationType::Complete);
        stored->second = rank;
    }
}

void StaticDataManager::UpdateWorldsList() {
    EnsureStarted();
    std::vector<bool>& open = State().unlockedWorlds;
    for (std::size_t i = 0; i < open.size(); ++i) {
        const int w = static_cast<int>(i) + 1;
        if (MedalsCountToUnlock(w) <= 0) {
            // Only the change from closed to open notifies and unlocks the first stage; a world
            // already open passes through without a second notice.
            if (!open[i]) {
                Notify(w, WorldUIEvent::NotificationType::Unlock);
                SaveSystem::UnlockLevel(w, 1);
            }
            open[i] = true;
        } else {
            open[i] = false;
        }
    }
}

Rank StaticDataManager::GetWorldRank(int world) {
    const std::map<int, Rank>& ranks = worldsRanks();
    auto it = ranks.find(world);
    return it == ranks.end() ? Rank::None : it->second;
}

void StaticDataManager::ShowEnding() {
    EnsureStarted();
    Notify(0, WorldUIEvent::NotificationType::Result);
}

void StaticDataManager::RecordsMacro(Rank rank, int levelException, int worldException) {
    EnsureStarted();
    Log::Info("progress", "Macro: all records");
    if (const Reordable<World>* worlds = GetWorlds()) {
        for (int wi = 0; wi < worlds->Count(); ++wi) {
            for (int si = 0; si < (*worlds)[wi].Levels.Count(); ++si) {
                SaveSystem::UnlockLevel(wi + 1, si + 1);
                // Both exceptions are indices from 0, while SaveSystem counts from 1:
                // worldException 1 with levelException 2 leaves world 2, stage 3 unranked, and a
                // levelException of 0 or less leaves all of world 2 unranked. An excepted stage is
                // still unlocked.
                const bool excepted = wi == worldException && (si == levelException || levelException <= 0);
                if (!excepted) SaveSystem::UpdateBest(wi + 1, si + 1, rank);
            }
        }
    }
    // With 0 medals per world the missing count is never above 0, so the update below opens every
    // listed world. The value stays 0 until ResetForTests.
    State().medalsPerWorld = 0;
    UpdateWorldsList();
}

void StaticDataManager::ResetForTests() {
    // This also clears started, so the next access computes everything afresh. The ground slot
    // lives outside MedalState and needs its own reset.
    State() = MedalState();
    sceneObjectGroundPlayer.Reset();
}

}  // namespace pobbin
