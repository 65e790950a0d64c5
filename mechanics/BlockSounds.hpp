#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pobbin {

class SceneObject;

// Where the blocks' sounds leave the game. A block names its sound (an empty name is no sound) and
// plays it from its own object; the audio layer connects `play` and looks up the object's source.
// Unconnected, nothing is heard, and tests can listen in.
struct BlockSounds {
    static inline std::function<void(SceneObject& source, std::string_view sound)> play;

    static void Play(SceneObject& source, const std::string& sound) {
        if (play && !sound.empty()) play(source, sound);
    }
};

}  // namespace pobbin
