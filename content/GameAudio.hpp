#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pobbin {

struct AudioData;
class AudioClip;
class SoundManager;

using SoundEffects = std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>;

// What the run's sound is made of before it is put together: the songs read from their files and
// the effects synthesised. Neither needs the game's thread, so they are made while the window opens.
struct SoundParts {
    std::vector<std::shared_ptr<const AudioData>> songs;
    SoundEffects effects;
};
std::future<SoundParts> LoadSoundPartsInBackground(const std::filesystem::path& scores, const std::filesystem::path& rendered);

// The songs of the playlist: every score in `scores` (data/music/*.song, in file name order) whose
// rendered clip `<name>.ogg` is in `rendered`. Titles and artists come from the score's header. A
// song without its clip is left out with a log line.
std::vector<std::shared_ptr<const AudioData>> LoadSongs(const std::filesystem::path& scores,
                                                        const std::filesystem::path& rendered);

// One song of the playlist: its score's title and artist with the rendered clip; null, with a log
// line, when the clip is missing or unreadable.
std::shared_ptr<const AudioData> LoadSong(const std::filesystem::path& score, const std::filesystem::path& clipFile);

// Where the rendered songs are: "music" beside the executable when it is there (an installed game),
// else the build's music folder.
std::filesystem::path RenderedMusicFolder();

// The run's sound: the mixer (also the asset "MainMixer"), the sound manager with the songs and the
// effects, and the song banner on its own canvas, all kept across scene loads; the stage's pieces'
// sounds go to it. Returns the live manager (an earlier one when there is already one). Without
// effects given, they are synthesised here.
SoundManager* BuildSoundManager(std::vector<std::shared_ptr<const AudioData>> songs, std::optional<SoundEffects> effects = std::nullopt);

}  // namespace pobbin
