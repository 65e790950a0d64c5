#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pobbin {

class SceneObject;

// Where the blocks' sounds leave the game. A block names its sound (an empty name is no sound) and
// plays it from its own object: the object's audio source plays, when it has one. A connected `play`
// takes over (the sound manager, or a test listening in).
struct BlockSounds {
    static inline std::function<void(SceneObject& source, std::string_view sound)> play;

    static void Play(SceneObject& source, const std::string& sound);
};

}  // namespace pobbin
