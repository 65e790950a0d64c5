#pragma once
#include <string>

namespace pobbin {

// Registers every scene of the game in build order: "Loader" first, then one stage scene for every
// stage of the catalogue that has a stage file. Every stage file is read and checked here, so the
// game never starts on a broken stage: false, with error naming the file, line and fault.
bool RegisterGameScenes(std::string& error);

// The scene of stage "W-S" (world W, stage S, both from 1), or "" when the catalogue has none.
// Moves the catalogue's cursor there.
std::string StageSceneName(const std::string& worldDashStage);

}  // namespace pobbin
