#pragma once
#include <filesystem>
#include <memory>
#include <vector>

namespace pobbin {

struct AudioData;
class SoundManager;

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
// sounds go to it. Returns the live manager (an earlier one when there is already one).
SoundManager* BuildSoundManager(std::vector<std::shared_ptr<const AudioData>> songs);

}  // namespace pobbin
