#pragma once
#include <string>
#include <vector>

#include "menus/DailyStage.hpp"

namespace pobbin {

struct CommandLine;

// The pieces of every catalogue stage the player has finished (read from their stage files), in
// StageMechanics' order: what a daily stage may be made of.
std::vector<std::string> MechanicsMet();

// The stage generator, asked for a medium-hard stage of the day's seed and mechanics within the
// budget (2 s in the game; the same seed gives the same stage however long it is given).
constexpr double DAILY_BUDGET_SECONDS = 2.0;
DailyStageSource GeneratorSource(double budgetSeconds = DAILY_BUDGET_SECONDS);

// The game's daily stage: today from --today or the system clock, stages made by the stage generator,
// kept in the data folder.
DailyStage::Options DailyStageOptions(const CommandLine& commandLine);

}  // namespace pobbin
