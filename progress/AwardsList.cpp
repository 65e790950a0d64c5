/*
 * Holds the run's awards in one shared state, built by SetUp from the authored assets and then
 * marked from the world ranks and the ending. The Mark methods only change flags and report
 * whether something changed; the Acquire methods call them and save when it did. The progress
 * methods do not look at these flags: they count stages in the catalogue against the stored
 * records. SetUp has to run before an award can be acquired, since marking an empty list changes
 * nothing.
 */
#include "progress/AwardsList.hpp"

#include "platform/Log.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/ScriptableAward.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
struct AwardState {
    std::vector<std::shared_ptr<const ScriptableAward>> assets;  // keeps the awards' infos alive
    std::vector<Award> awards;
};

AwardState& State() {
    static AwardState state;
    return state;
}
}  // namespace

std::vector<Award>& AwardsList::awards() { return State().awards; }

void AwardsList::SetUp(std::vector<std::shared_ptr<const ScriptableAward>> scriptableAwards) {
    if (scriptableAwards.empty()) {
        Log::Info("awards", "No Awards found.");
        return;
    }
    // A filled list marks the set-up as done; building again would drop the flags won since.
    if (!State().awards.empty()) {
        Log::Info("awards", "Awards list already initiated.");
        return;
    }
    // The assets are stored before the list is built, because each Award holds only a raw pointer
    // into them.
    State().assets = std::move(scriptableAwards);
    InitAwards();
}

void AwardsList::InitAwards() {
    AwardState& s = State();
    s.awards.clear();
    for (const auto& asset : s.assets) s.awards.push_back(Award{asset.get(), false});
    const std::map<int, Rank> ranks = StaticDataManager::worldsRanks();
    // Uses the Mark methods rather than the Acquire ones, so the whole rebuild ends in a single
    // save below.
    for (const auto& [world, rank] : ranks) MarkWorldAward(rank, world);
    const EndingStatus ending = SaveSystem::GetEndingResult();
    if (ending.ending != EndingResult::None) MarkGoalAward(ending.ending);
    SaveSystem::SaveAwards(s.awards);
}

// The world ranks are recomputed at every start and every stage end, mostly to the same result:
// the save file is written only when an award is newly won, and never from a list a run has not
// built (a run started straight in a stage), which would wipe the stored one.
void AwardsList::AcquireWorldAward(Rank rank, int world) {
    if (MarkWorldAward(rank, world)) SaveSystem::SaveAwards(State().awards);
}

void AwardsList::AcquireGoalAward(EndingResult endingResult) {
    if (MarkGoalAward(endingResult)) SaveSystem::SaveAwards(State().awards);
}

bool AwardsList::MarkWorldAward(Rank rank, int world) {
    std::vector<Award>& list = State().awards;
    // Only gold wins a world's disc; an empty list means the awards were not set up in this run.
    if (rank != Rank::Gold || list.empty()) return false;
    for (Award& award : list) {
        const auto* disc = dynamic_cast<const ScriptableAwardWorldDisc*>(award.info);
        if (!disc || disc->world != world) continue;
        // The first disc for the world decides: if it is already won, false tells the caller that
        // no save is needed.
        if (award.acquired) return false;
        award.acquired = true;
        Log::Info("awards", "Award acquired on world " + std::to_string(world));
        return true;
    }
    return false;
}

bool AwardsList::MarkGoalAward(EndingResult endingResult) {
    bool flipped = false;
    for (Award& award : State().awards) {
        const auto* goal = dynamic_cast<const ScriptableAwardGoal*>(award.info);
        // The numeric order of EndingResult matters here: one ending wins each goal whose criteria
        // value is not above its own, so a higher ending brings the lower goals with it.
        if (!goal || static_cast<int>(goal->criteria) > static_cast<int>(endingResult) || award.acquired) continue;
        award.acquired = true;
        flipped = true;
        Log::Info("awards", std::string("Award acquired on goal ") + EndingResultName(goal->criteria));
    }
    return flipped;
}

void AwardsList::ResetAwards() {
    // The entries stay in the list and only lose their flag, so they can be won again in the same
    // run.
    for (Award& award : State().awards) award.acquired = false;
    SaveSystem::SaveAwards(State().awards);
}

bool AwardsList::GoalAwardCriteria(int level, int world, EndingResult criteria, const ProgressData& progressData) {
    // A detached record (none stored) is unranked and unplayed, so it meets no goal.
    const LevelData record = progressData.GetCurrent(world, level);
    switch (criteria) {
        case EndingResult::AllStagesGold: return record.rank == Rank::Gold;
        // Any rank at all counts here, gold included, whereas the case above takes gold alone.
        case EndingResult::AllStagesRanked: return record.rank != Rank::None;
        case EndingResult::AllStages: return record.played;
        default: return false;
    }
}

AwardProgress AwardsList::GoalAwardProgress(EndingResult criteria) {
    AwardProgress p;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (catalogue) {
        const ProgressData& record = SaveSystem::progress();
        // Worlds and stages are numbered from 1, so both loops include their upper bound.
        for (int w = 1; w <= catalogue->WorldCount(); ++w) {
            const int stages = catalogue->StageCount(w);
            for (int s = 1; s <= stages; ++s)
                if (GoalAwardCriteria(s, w, criteria, record)) ++p.current;
            // The maximum grows by every stage in the catalogue, played or not: worlds of 10 and 8
            // stages give 18, and the goal is done when all 18 meet the criteria.
            p.max += stages;
        }
    }
    p.done = p.current == p.max;
    return p;
}

// Counts stages whose rank equals the given one exactly, so a stage with a better rank is not
// counted. Asking for Rank::None gives 0 out of the world's stages.
AwardProgress AwardsList::GoalWorldProgress(int worldIndex, Rank rank) {
    AwardProgress p;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    const int stages = catalogue ? catalogue->StageCount(worldIndex) : 0;
    for (int s = 1; s <= stages; ++s) {
        const LevelData record = SaveSystem::GetCurrent(worldIndex, s);
        // A detached record (none stored) is locked and unranked, so it never counts.
        if (record.rank == rank && rank != Rank::None) ++p.current;
        ++p.max;
    }
    p.done = p.max == p.current;
    return p;
}

void AwardsList::ResetForTests() { State() = AwardState(); }

}  // namespace pobbin
