#pragma once
#include <cstdint>
#include <string>

namespace pobbin {

enum class EndingResult { None = 0, AllStages = 1, AllStagesRanked = 2, AllStagesGold = 3 };

constexpr const char* EndingResultName(EndingResult ending) {
    switch (ending) {
        case EndingResult::None: return "None";
        case EndingResult::AllStages: return "AllStages";
        case EndingResult::AllStagesRanked: return "AllStagesRanked";
        case EndingResult::AllStagesGold: return "AllStagesGold";
    }
    return "None";
}

// A computed picture of the stage records; never saved.
struct ResultsReport {
    bool AllStages1to6Ranked = false;  // every stage record, of every world, holds a rank
    bool AllStages1to6Gold = false;
    bool AllPlayed = false;
    EndingResult Ending = EndingResult::None;
    std::int32_t TotalStagesWithoutRank = 0;
    std::int32_t TotalStagesPlayed = 0;
    std::int32_t TotalStagesSilver = 0;
    std::int32_t TotalStagesGold = 0;
    bool MustPlayEnding = false;
    std::int32_t TotalStagesVinyl = 0;  // stages whose best is Bronze
    std::int32_t TotalStagesNotGold = 0;

    std::string ToString() const;
};

}  // namespace pobbin
