#include "mechanics/BlockSounds.hpp"

#include "platform/SceneObject.hpp"
#include "platform/audio/AudioSource.hpp"

namespace pobbin {

void BlockSounds::Play(SceneObject& source, const std::string& sound) const {
    if (sound.empty()) return;
    if (play) {
        play(source, sound);
        return;
    }
    // A block without a source of its own is silent; that is allowed.
    if (auto* audio = source.GetComponent<AudioSource>(); audio && audio->clip()) audio->Play();
}

}  // namespace pobbin
