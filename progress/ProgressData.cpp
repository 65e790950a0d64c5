/*
 * Keeps one record per stage, filled from a catalogue at construction, and merges results into
 * that list by world and level. GetReport sums the list up and hands the sums to GetEnding, which
 * stores the ending and raises the achieved flags, so asking for a report changes the record.
 * UpdateAchievements and UpdateDisplayAchivements work from that stored ending without recomputing
 * it, so a report has to be taken first for them to see the latest results.
 */
#include "progress/ProgressData.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

ProgressData::ProgressData() : ProgressData(WorldDataScriptableObject::GetWorldData()) {}

ProgressData::ProgressData(const WorldDataScriptableObject* universe) : universe_(universe) { LoadUniverseData(); }

void ProgressData::LoadUniverseData() {
    if (!universe_) return;
    for (int w = 0; w < universe_->WorldCount(); ++w) {
        // Records and StageCount number worlds and levels from 1, while the loops count from 0: w
        // = 0, s = 0 becomes world 1, level 1, the one stage that starts unlocked.
        for (int s = 0; s < universe_->StageCount(w + 1); ++s) {
            LevelData stage;
            stage.world = w + 1;
            stage.level = s + 1;
            stage.unlocked = (w == 0 && s == 0);
            AddLevelData(stage, false);
        }
    }
}

// The pointer goes into levelsData, so adding a stage can invalidate it.
LevelData* ProgressData::Find(int world, int level) {
    for (LevelData& stage : levelsData)
        if (stage.world == world && stage.level == level) return &stage;
    return nullptr;
}

void ProgressData::AddLevelData(LevelData levelData, bool played) {
    LevelData* stored = Find(levelData.world, levelData.level);
    if (!stored) {
        levelData.played = played;
        levelsData.push_back(levelData);
        return;
    }
    stored->played = played;
    // Better means greater here, so Rank's enumerators have to rise from worst to best. For a
    // known pair the stored unlocked flag is left alone.
    if (stored->rank < levelData.rank) stored->rank = levelData.rank;
}

LevelData ProgressData::GetCurrent(int world, int level) const {
    for (const LevelData& stage : levelsData)
        if (stage.world == world && stage.level == level) return stage;
    LevelData detached;
    detached.world = world;
    detached.level = level;
    return detached;
}

void ProgressData::PrintWorldData() const {
    std::string text = "World data:";
    for (const LevelData& stage : levelsData)
        text += "\nworld: " + std::to_string(stage.world) + ", level: " + std::to_string(stage.level) +
                ", rank: " + RankName(stage.rank);
    Log::Info("progress", text);
}

void ProgressData::PrintUIEvents() const {
    std::string text = "UI Events:";
    for (const WorldUIEvent& event : uiEvents)
        text += "\nworld: " + std::to_string(event.world) + ", notification type: " +
                NotificationTypeName(event.notification);
    Log::Info("progress", text);
}

ResultsReport ProgressData::GetReport() {
    ResultsReport report;
    // all_of holds on an empty list, so a record without stages passes all three tests.
    auto all = [&](auto test) { return std::all_of(levelsData.begin(), levelsData.end(), test); };
    report.AllStages1to6Ranked = all([](const LevelData& s) { return s.rank != Rank::None; });
    report.AllStages1to6Gold = all([](const LevelData& s) { return s.rank == Rank::Gold; });
    report.AllPlayed = all([](const LevelData& s) { return s.played; });
    report.TotalStagesWithoutRank = static_cast<std::int32_t>(
        std::count_if(levelsData.begin(), levelsData.end(), [](const LevelData& s) { return s.rank == Rank::None; }));
    // Reads the three flags set above, so it has to come after them.
    const EndingStatus status = GetEnding(report);
    report.Ending = status.ending;
    report.MustPlayEnding = status.mustShow;
    return report;
}

EndingStatus ProgressData::GetEnding(const ResultsReport& report) {
    // Strongest case first: gold stages also count as ranked, so testing ranked earlier would hide
    // the gold ending. Each case raises the weaker achieved flags too, and none is lowered here,
    // even when the ending falls back.
    if (report.AllStages1to6Gold) {
        ending = EndingResult::AllStagesGold;
        allStagesPlayedAchieved = allStagesRankedAchieved = allStagesGoldAchieved = true;
        return {ending, !hasDisplayedAllStagesGold};
    }
    if (report.AllStages1to6Ranked) {
        ending = EndingResult::AllStagesRanked;
        allStagesPlayedAchieved = allStagesRankedAchieved = true;
        return {ending, !hasDisplayedAllStagesRanked};
    }
    if (report.AllPlayed) {
        ending = EndingResult::AllStages;
        allStagesPlayedAchieved = true;
        return {ending, !hasDisplayedAllStagesPlayed};
    }
    ending = EndingResult::None;
    return {ending, false};
}

void ProgressData::UpdateAchievements() {
    if (ending >= EndingResult::AllStagesGold) allStagesGoldAchieved = true;
    if (ending >= EndingResult::AllStagesRanked) allStagesRankedAchieved = true;
    if (ending >= EndingResult::AllStages) allStagesPlayedAchieved = true;
}

void ProgressData::UpdateDisplayAchivements() {
    // Rests on EndingResult rising from None to AllStagesGold. A gold ending sets all three flags,
    // so GetEnding stops asking for the weaker screens as well.
    if (ending >= EndingResult::AllStagesGold) hasDisplayedAllStagesGold = true;
    if (ending >= EndingResult::AllStagesRanked) hasDisplayedAllStagesRanked = true;
    if (ending >= EndingResult::AllStages) hasDisplayedAllStagesPlayed = true;
}

void ProgressData::CheckStage91BeforeRebalancing() {
    // Runs once per record: this flag is saved along with the answer, so ranks won later do not
    // change it.
    if (checkStage91GoldBR) return;
    checkStage91GoldBR = true;
    stage91GoldBR = std::any_of(levelsData.begin(), levelsData.end(),
                                [](const LevelData& s) { return s.world == 1 && s.rank == Rank::Gold; });
}

}  // namespace pobbin
