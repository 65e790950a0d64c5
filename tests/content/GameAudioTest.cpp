#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/AudioData.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAudio.hpp"
#include "audio/GameSounds.hpp"
#include "platform/Log.hpp"
#include "platform/audio/AudioClip.hpp"

using namespace pobbin;

namespace {

// A folder of scores and one of rendered clips, in the test's own data folder.
struct SongFolders {
    std::filesystem::path scores, rendered;
    explicit SongFolders(const Harness& h) : scores(h.dataFolder() / "scores"), rendered(h.dataFolder() / "rendered") {
        std::filesystem::create_directories(scores);
        std::filesystem::create_directories(rendered);
    }
    void Render(const char* clip) const { std::filesystem::copy_file(POBBIN_FIXTURES_DIR "/audio/tone.ogg", rendered / clip); }
};

TEST(GameAudioTest, SongsAreReadFromTheirScoresAndOnlyRenderedOnesArePlayed) {
    Harness h;
    const SongFolders folders(h);
    const std::filesystem::path &scores = folders.scores, &rendered = folders.rendered;
    std::ofstream(scores / "02-b.song") << "title: Second\nartist: Someone Else\ntempo: 90\n";
    std::ofstream(scores / "01-a.song") << "# a comment\ntitle: First\nartist: The Band\n";
    std::ofstream(scores / "03-unrendered.song") << "title: Never\nartist: Nobody\n";
    folders.Render("01-a.ogg");
    folders.Render("02-b.ogg");
    auto songs = LoadSongs(scores, rendered);
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0]->SongName, "First");
    EXPECT_EQ(songs[0]->Artist, "The Band");
    EXPECT_EQ(songs[1]->SongName, "Second");
    EXPECT_TRUE(songs[1]->clip && songs[1]->clip->compressed());
}

// Made on a thread of their own while the window opens: the same songs, every effect, and the
// word about a song that was never rendered still reaches the log.
TEST(GameAudioTest, TheSoundPartsMadeInTheBackgroundAreTheWholeSound) {
    Harness h;
    const SongFolders folders(h);
    std::ofstream(folders.scores / "01-a.song") << "title: First\nartist: The Band\n";
    std::ofstream(folders.scores / "02-unrendered.song") << "title: Never\nartist: Nobody\n";
    folders.Render("01-a.ogg");
    SoundParts parts = LoadSoundPartsInBackground(folders.scores, folders.rendered).get();
    ASSERT_EQ(parts.songs.size(), 1u);
    EXPECT_EQ(parts.songs[0]->SongName, "First");
    for (const std::string& name : GameSounds::Names()) {
        auto found = parts.effects.find(name);
        ASSERT_NE(found, parts.effects.end()) << name;
        EXPECT_TRUE(found->second) << name;
    }
    EXPECT_TRUE(Log::Contains("02-unrendered.song"));
}

}  // namespace
