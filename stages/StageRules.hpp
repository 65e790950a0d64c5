#pragma once
#include <string>

#include "rules/RulesStage.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

// Which stage of the catalogue a stage file is played as; jumps wait until the player has learnt to walk.
struct StagePlace {
    int world = 1;
    int stage = 1;
};

// The stage rules of a checked stage file, laid out as the stage builder lays out its scene.
rules::RulesStage BuildStageRules(const StageDescription& stage, StagePlace place = {});
bool JumpAllowedAt(StagePlace place, int goldJumps);
// Reads "W-S" (world and stage from 1); false for anything else.
bool ParseStagePlace(const std::string& text, StagePlace& place);

}  // namespace pobbin
