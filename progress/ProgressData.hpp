#pragma once
#include <string>
#include <vector>

#include "progress/Award.hpp"
#include "progress/LevelData.hpp"
#include "progress/ResultsReport.hpp"
#include "progress/WorldUIEvent.hpp"

namespace pobbin {

class WorldDataScriptableObject;

// The answer to "which ending, and must its screen still be shown".
struct EndingStatus {
    EndingResult ending = EndingResult::None;
    bool mustShow = false;
    bool operator==(const EndingStatus&) const = default;
};

// The player's progress. Fields are in the order their keys take in the save file.
class ProgressData {
public:
    using EndingResult = pobbin::EndingResult;

    std::vector<LevelData> levelsData;
    WorldData worldsData;
    std::vector<WorldUIEvent> uiEvents;
    PlayerStats stats;
    bool allStagesPlayedAchieved = false;
    bool allStagesRankedAchieved = false;
    bool allStagesGoldAchieved = false;
    bool hasDisplayedAllStagesPlayed = false;
    bool hasDisplayedAllStagesRanked = false;
    bool hasDisplayedAllStagesGold = false;
    bool checkStage91GoldBR = false;
    bool stage91GoldBR = false;
    std::vector<Award> awards;
    EndingResult ending = EndingResult::None;
    bool endingPlayed = false;
    std::vector<std::string> unlockedSkins;
    std::string currentSkin = "Default";

    // A new record over the run's catalogue: one stage record per catalogue stage, only the very first
    // one unlocked.
    ProgressData();
    explicit ProgressData(const WorldDataScriptableObject* universe);

    // The merge rule: a pair never gets a second record, and a better rank is never replaced by a worse.
    void AddLevelData(LevelData levelData, bool played);
    // The first record of the pair, or a detached locked record that is not in the list.
    LevelData GetCurrent(int world, int level) const;
    LevelData* Find(int world, int level);

    void PrintWorldData() const;
    void PrintUIEvents() const;
    ResultsReport GetReport();
    EndingStatus GetEnding(const ResultsReport& report);
    void UpdateAchievements();
    void UpdateDisplayAchivements();
    void CheckStage91BeforeRebalancing();

    const WorldDataScriptableObject* universe() const { return universe_; }

private:
    void LoadUniverseData();

    const WorldDataScriptableObject* universe_ = nullptr;  // not saved
};

}  // namespace pobbin
