#pragma once
#include <memory>
#include <string>

namespace pobbin {

class AudioClip;

// One song of the playlist: who made it, what it is called, and its sound.
struct AudioData {
    std::string Artist;
    std::string SongName;
    std::shared_ptr<AudioClip> clip;
};

}  // namespace pobbin
