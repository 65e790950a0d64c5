#pragma once

namespace pobbin {

// Registers the template "GlobalSoundSource", which every stage's game manager creates when the
// stage starts: it connects the hero's and the stage's events to their effects for as long as the
// stage lives (step, jump, bonk, refused step, landing, fall, the medal lost). The pieces play
// their own.
void RegisterStageSounds();

}  // namespace pobbin
