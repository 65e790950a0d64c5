#pragma once
#include "mechanics/BlockSounds.hpp"

namespace pobbin {

// Registers the template "GlobalSoundSource", which every stage's game manager creates when the
// stage starts: it connects the hero's and the stage's events to their effects for as long as the
// stage lives (step, jump, bonk, refused step, landing, fall, the medal lost). The pieces play
// their own, through StageBlockSounds().
void RegisterStageSounds();

// What the stage builders give every piece they make: its sounds go to the run's sound manager, asked
// when the sound plays (a run without one is silent).
BlockSounds StageBlockSounds();

}  // namespace pobbin
