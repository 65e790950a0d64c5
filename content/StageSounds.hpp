#pragma once

namespace pobbin {

// Connects the hero's and the stage's events to their effects for as long as the stage scene lives:
// step, jump, bonk, refused step, landing and fall, and the medal lost. The pieces play their own.
void WireStageSounds();

}  // namespace pobbin
