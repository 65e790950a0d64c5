#pragma once
#include <memory>
#include <vector>

#include "core/Rank.hpp"
#include "progress/Award.hpp"
#include "progress/ResultsReport.hpp"

namespace pobbin {

class ProgressData;
class ScriptableAward;

// How far the player is from an award.
struct AwardProgress {
    int current = 0;
    int max = 0;
    bool done = false;
    bool operator==(const AwardProgress&) const = default;
};

// The run's awards: one per authored award, rebuilt from the world ranks and the ending at the
// first set-up of a run, and written into the progress record whenever one is newly won.
class AwardsList {
public:
    // The first call of a run with authored awards builds the list; later ones change nothing.
    static void SetUp(std::vector<std::shared_ptr<const ScriptableAward>> scriptableAwards);
    static std::vector<Award>& awards();

    static void AcquireWorldAward(Rank rank, int world);
    static void AcquireGoalAward(EndingResult endingResult);
    static void ResetAwards();
    static AwardProgress GoalAwardProgress(EndingResult criteria);
    // worldIndex is the world's number, from 1.
    static AwardProgress GoalWorldProgress(int worldIndex, Rank rank);

    static void ResetForTests();

private:
    static void InitAwards();
    // Each marks the awards the rank or the ending wins and says whether one was newly won.
    static bool MarkWorldAward(Rank rank, int world);
    static bool MarkGoalAward(EndingResult endingResult);
    static bool GoalAwardCriteria(int level, int world, EndingResult criteria, const ProgressData& progressData);
};

}  // namespace pobbin
