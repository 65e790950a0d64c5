#pragma once

namespace pobbin {

// Forgets what the game keeps for the whole process (the save and everything derived from it, the
// stage's managers and counters, the hooks pieces connect), so a run that starts after another in
// the same process begins as a fresh launch would: with its own data folder and nothing of the last.
// The headless harness of a stage run calls it when the run begins and when it ends.
void ResetGameState();

}  // namespace pobbin
