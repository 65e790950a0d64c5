#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pobbin {

class SceneObject;

// Where a block's sounds leave the game; its builder gives each block one. A block names its sound
// (an empty name is no sound) and plays it from its own object: through `play` when it is connected
// (the sound manager, or a test listening in), else on the object's audio source, when it has one.
struct BlockSounds {
    std::function<void(SceneObject& source, std::string_view sound)> play;

    void Play(SceneObject& source, const std::string& sound) const;
};

}  // namespace pobbin
