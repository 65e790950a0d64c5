#pragma once

namespace pobbin {

// Registers every scene of the game in build order. The first one is where the game starts.
void RegisterGameScenes();

}  // namespace pobbin
