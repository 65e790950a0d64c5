#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pobbin {

class AudioClip;

// The game's effects by name, one for each thing a player sees happen. The stage's pieces name
// theirs (a block's sound field holds one of these); screens play theirs through the sound manager.
struct GameSounds {
    // The hero.
    static constexpr const char* STEP = "step";
    static constexpr const char* JUMP = "jump";
    static constexpr const char* BONK = "bonk";
    static constexpr const char* REFUSED = "refused";  // a step into a wall
    static constexpr const char* LAND = "land";
    static constexpr const char* FALL = "fall";
    // The stage's pieces.
    static constexpr const char* PUSH = "push";
    static constexpr const char* SPIN = "spin";
    static constexpr const char* WARP = "warp";
    static constexpr const char* CRUMBLE = "shatter";
    static constexpr const char* PICKABLE = "pickable";
    static constexpr const char* DOOR = "door";
    static constexpr const char* MOVER = "mover";
    static constexpr const char* BARRIER = "barrier";
    static constexpr const char* TURNER = "turner";
    static constexpr const char* SWITCH = "click";
    static constexpr const char* SWAP = "swap";
    static constexpr const char* GOAL = "goal";
    // The screens around the stage.
    static constexpr const char* MEDAL_LOST = "medal-lost";
    static constexpr const char* RESULTS = "results";
    static constexpr const char* UI_MOVE = "ui-move";
    static constexpr const char* UI_PRESS = "ui-press";
    static constexpr const char* UI_BACK = "ui-back";
    static constexpr const char* TRANSITION_COVER = "cover";
    static constexpr const char* TRANSITION_UNCOVER = "uncover";

    // Every name above.
    static const std::vector<std::string>& Names();
    // The effects a player hears again and again, played with a slightly random pitch so they never
    // sound mechanical.
    static bool VariesInPitch(std::string_view name);

    // Synthesises every effect (a few milliseconds of work at start-up).
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> Build();
};

}  // namespace pobbin
