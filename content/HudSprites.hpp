#pragma once
#include <memory>
#include <string>

namespace pobbin {

class Sprite;

// The HUD's pictures, painted in code on first use and kept in the resource store by name:
// "MedalGold" "MedalSilver" "MedalBronze" (the medal icons data/medal-icons.json names), "MedalNone",
// "Cross", "Glow", "Sparkle", "Pause", "Resume", "Tick", "TickEmpty", "Jump", "Pad", "PadUp",
// "PadRight", "PadDown", "PadLeft", "Lock", "LockOpen", and rounded cards of any size.
class HudSprites {
public:
    static void Register();
    // A white card with rounded corners, painted for that size in canvas units (sharp up to 2x).
    static std::shared_ptr<Sprite> Card(int width, int height, int radius);
};

}  // namespace pobbin
