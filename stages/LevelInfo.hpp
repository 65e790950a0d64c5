#pragma once
#include <string>

#include "stages/Reordable.hpp"

namespace pobbin {

// One stage of a world, as authored in the catalogue.
struct LevelInfo {
    int LevelNumber = 0;     // a label for designers; stage numbers come from list positions
    std::string SceneName;   // the scene that holds the stage
    bool BypassPattern = false;  // the stage keeps its own ground look
};

using LevelInfoReordable = Reordable<LevelInfo>;

}  // namespace pobbin
