#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/Grader.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

// Where a generated stage is graded and must be played: a place on which jumps count, as on every
// stage but the first three. Played anywhere else, its Gold and its routes would not be the ones it
// was made with.
inline constexpr StagePlace GENERATED_STAGE_PLACE{2, 1};

struct StageGenerateRequest {
    std::vector<std::string> mechanics;   // names as `pobbin generate --mechanics` takes them
    double minScore = 0, maxScore = 0;
    std::uint64_t seed = 0;
    double timeBudgetSeconds = 2.0;       // give up (nullopt, error says why) past this
    long maxStates = 200000;
};

struct GeneratedStage {
    std::string text;                     // the stage file, ready to write or load
    rules::Grade grade;                   // its grade (rules/Grader.hpp)
};

// Draws stages with the asked mechanics (StageSketch), solves them, keeps those whose best solution
// uses every asked mechanic (pushed, spun, warped, crumbled, carried, stood on, picked, opened) and
// never stands behind a wall the camera would look through, grades them, and keeps the best of those whose score falls in the range: one that offers a choice of routes with a single Gold one
// first, then the nearest the middle of the range. It draws at most MAX_TRIES stages and stops once
// ENOUGH are in range, so the same request gives the same stage every time; the time budget only
// guards the machine it runs on. The stage is graded as played where jumps count (from 1-4 on);
// its Gold is the solver's optimum and its best a Gold solution.
std::optional<GeneratedStage> GenerateStage(const StageGenerateRequest& request, std::string& error);

}  // namespace pobbin
