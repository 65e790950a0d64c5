/*
 * Runs the sound manager in a headless scene with short songs of constant level, and checks it
 * through the log of started songs, the mixer's parameters and the mixed samples. The playlist
 * tests step game time and count song starts. The level tests follow a value from the options
 * panel to the mixer and the stored preferences, and back at the next start. The effect tests look
 * at the audio sources on the manager's object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "audio/SoundManagerPanel.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/Storage.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Slider.hpp"
#include "tests/audio/SoundFixture.hpp"

using namespace pobbin;
using pobbin::testing::SoundScene;

namespace {

std::vector<std::shared_ptr<const AudioData>> FourSongs(float seconds = 0.5f) {
    return {SoundScene::Song("s0", seconds), SoundScene::Song("s1", seconds), SoundScene::Song("s2", seconds),
            SoundScene::Song("s3", seconds)};
}

// Works for FourSongs' names, whose digit is the second character: s2 gives 2.
int IndexOf(const std::string& name) { return name[1] - '0'; }

TEST(SoundManagerTest, PlaysEverySongOnceInCyclicOrderFromARandomFirstSong) {
    std::vector<int> firsts;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SoundScene s(FourSongs(), seed);
        s.h.StepSeconds(2.3f);  // four songs of half a second and the start of the fifth
        ASSERT_EQ(s.started.size(), 5u) << "seed " << seed;
        int first = IndexOf(s.started[0]);
        // A first song of 2 has to give 2, 3, 0, 1, 2.
        for (std::size_t k = 0; k < s.started.size(); ++k)
            EXPECT_EQ(IndexOf(s.started[k]), (first + static_cast<int>(k)) % 4) << "seed " << seed;
        firsts.push_back(first);
    }
    std::sort(firsts.begin(), firsts.end());
    // unique needs the sorted order to count distinct first songs; two different ones among the
    // eight seeds are enough.
    EXPECT_GT(std::unique(firsts.begin(), firsts.end()) - firsts.begin(), 1) << "the first song is always the same";
}

TEST(SoundManagerTest, OneSongStartsAgainWhenItEnds) {
    SoundScene s({SoundScene::Song("only", 0.4f)});
    s.h.StepSeconds(1.0f);
    // Starts fall at about 0, 0.4 and 0.8 s.
    EXPECT_EQ(s.started, (std::vector<std::string>{"only", "only", "only"}));
    EXPECT_TRUE(s.manager->musicSource->isPlaying());
}

TEST(SoundManagerTest, TheLKeySkipsToTheNextSongAndRestartsTheWait) {
    SoundScene s(FourSongs(1.0f));
    s.h.StepSeconds(0.5f);
    ASSERT_EQ(s.started.size(), 1u);
    s.h.input().Tap(KeyCode::L);
    s.h.Step();
    ASSERT_EQ(s.started.size(), 2u);
    EXPECT_EQ(IndexOf(s.started[1]), (IndexOf(s.started[0]) + 1) % 4);
    // The new song's whole length runs before the next one.
    s.h.StepSeconds(0.9f);
    // The first song's wait had half a second left at the skip; were it still running, a third
    // song would have started by now.
    EXPECT_EQ(s.started.size(), 2u);
    s.h.StepSeconds(0.2f);
    EXPECT_EQ(s.started.size(), 3u);
}

TEST(SoundManagerTest, APausedGameHoldsThePlaylistButTheSongPlaysOn) {
    SoundScene s(FourSongs(0.5f));
    s.h.Step();
    Time::timeScale = 0;
    s.h.StepSeconds(2.0f);
    EXPECT_EQ(s.started.size(), 1u);
    Time::timeScale = 1;
    // Two seconds of real time passed without using up the half-second wait; once time runs again,
    // 0.6 s is enough to finish it.
    s.h.StepSeconds(0.6f);
    EXPECT_EQ(s.started.size(), 2u);
    EXPECT_TRUE(s.manager->musicSource->ignoreListenerPause);
}

TEST(SoundManagerTest, WithoutSongsThereIsNoMusicAndNoSongEvent) {
    SoundScene s({});
    s.h.StepSeconds(0.5f);
    EXPECT_TRUE(s.started.empty());
    EXPECT_FALSE(s.manager->musicSource->isPlaying());
}

TEST(SoundManagerTest, ALaterCopyRemovesItselfAndTheFirstStaysLive) {
    SoundScene s(FourSongs());
    SoundManager* first = s.manager;
    s.h.Build([] { SceneObject::Create("copy")->AddComponent<SoundManager>(); });
    s.h.Step(2);
    EXPECT_EQ(SoundManager::instance.Get(), first);
    EXPECT_EQ(Object::FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST(SoundManagerTest, StoredLevelsAreAppliedAtStartAndAFirstLaunchIsAtFullLevel) {
    {
        SoundScene s(FourSongs());
        s.h.Step();
        float v = 1, m = 1;
        ASSERT_TRUE(s.mixer().GetFloat("Volume", v) && s.mixer().GetFloat("BGM", m));
        EXPECT_EQ(v, 0);
        EXPECT_EQ(m, 0);
    }
    SoundScene s(FourSongs());
    // Set after the scene is built but before its first step, which is when the manager applies
    // the stored levels.
    Preferences::SetFloat("Volume", -12);
    Preferences::SetFloat("BGM", -80);
    s.h.Step();
    float v = 0, m = 0;
    s.mixer().GetFloat("Volume", v);
    s.mixer().GetFloat("BGM", m);
    EXPECT_EQ(v, -12);
    EXPECT_EQ(m, -80);
}

TEST(SoundManagerTest, SliderLevelsBelowMinus39AreSilenceAndAreStored) {
    SoundScene s(FourSongs());
    s.h.Step();
    auto* panel = SceneObject::Create("Options")->AddComponent<SoundManagerPanel>();
    panel->mainMixer = s.manager->mainMixer;
    struct Case {
        float slider;
        float applied;
    };
    // The first two cases sit on either side of the limit: -39.5 becomes -80, while -39 is kept.
    for (Case c : {Case{-39.5f, -80}, Case{-39, -39}, Case{-6, -6}, Case{0, 0}}) {
        panel->SetMusic(c.slider);
        float m = 1;
        s.mixer().GetFloat("BGM", m);
        EXPECT_EQ(m, c.applied) << c.slider;
        // The default of 1 lies outside the levels tested, so a level that was never stored cannot
        // match.
        EXPECT_EQ(Preferences::GetFloat("BGM", 1), c.applied) << c.slider;
    }
    panel->SetVolume(-50);
    EXPECT_EQ(Preferences::GetFloat("Volume", 1), -80);
    // Reopening the page shows what was set: silence as -80.
    auto* volume = SceneObject::Create("Volume")->AddComponent<Slider>();
    volume->SetRange(-80, 0);
    panel->volumeSlider = volume;
    // Turning the panel off and on stands for leaving and reopening the page, which loads the
    // slider from the stored level.
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    EXPECT_EQ(volume->value(), -80);
}

TEST(SoundManagerTest, MutedMusicStaysMutedAfterARestart) {
    std::string stored;
    {
        SoundScene s(FourSongs());
        s.h.Step();
        auto* panel = SceneObject::Create("Options")->AddComponent<SoundManagerPanel>();
        panel->mainMixer = s.manager->mainMixer;
        panel->SetMusic(-80);
        ASSERT_TRUE(Preferences::Save());
        // Read while the scene is alive, because the data folder belongs to its harness.
        stored = Storage::ReadAll(s.h.dataFolder() / Preferences::FILE_NAME).value_or("");
    }
    ASSERT_FALSE(stored.empty());
    // The next launch finds the same preference file.
    SoundScene s(FourSongs());
    ASSERT_TRUE(Storage::WriteAtomic(s.h.dataFolder() / Preferences::FILE_NAME, stored));
    // Comes after the file is written and before the first step, where the levels are applied, so
    // that they come from the file.
    Preferences::ResetForTests();
    s.h.Step();
    float m = 0;
    s.mixer().GetFloat("BGM", m);
    EXPECT_EQ(m, -80);
}

TEST(SoundManagerTest, MusicLevelSilencesOnlyTheMusicAndMainLevelSilencesEverything) {
    SoundScene s({SoundScene::Song("loud", 5.0f, 0.2f)});
    s.h.Step(2);
    // The song's samples are a constant 0.2, so at full level the peak is the same.
    EXPECT_NEAR(s.PeakOfNextBlock(), 0.2f, 0.01f);
    SoundManagerPanel::ApplyLevel(s.mixer(), "BGM", -80);
    s.h.Step();
    s.Pull();  // the level glides over one block
    EXPECT_EQ(s.PeakOfNextBlock(), 0);
    ASSERT_TRUE(s.manager->PlayEffect("goal"));
    s.h.Step();
    EXPECT_GT(s.PeakOfNextBlock(), 0.05f) << "effects still play";
    SoundManagerPanel::ApplyLevel(s.mixer(), "Volume", -80);
    s.h.Step();
    s.Pull();
    EXPECT_EQ(s.PeakOfNextBlock(), 0);
}

TEST(SoundManagerTest, EffectsOverlapAndVaryInPitchWhereTheyShould) {
    SoundScene s({});
    s.h.Step();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.manager->PlayEffect("step"));
    ASSERT_TRUE(s.manager->PlayEffect("ui-press"));
    EXPECT_FALSE(s.manager->PlayEffect("no such sound"));
    std::vector<float> stepPitches;
    float uiPitch = 0;
    int playing = 0;
    for (AudioSource* a : s.manager->gameObject().GetComponents<AudioSource>()) {
        // efxSource is left out because it serves PlaySingle and RandomizeSfx; what remains is the
        // sources PlayEffect used.
        if (!a->isPlaying() || a == s.manager->efxSource.Get()) continue;
        playing += 1;
        if (a->clip()->name == "step") stepPitches.push_back(a->pitch());
        else uiPitch = a->pitch();
    }
    // Three steps and one press, each on a source of its own; the unknown name adds none.
    EXPECT_EQ(playing, 4);
    EXPECT_EQ(uiPitch, 1);
    for (float p : stepPitches) EXPECT_TRUE(p >= 0.95f && p <= 1.05f) << p;
    EXPECT_NE(stepPitches[0], stepPitches[1]);
}

TEST(SoundManagerTest, RandomizeSfxPicksAClipAndKeepsItsPitchForPlaySingle) {
    SoundScene s({});
    s.h.Step();
    auto a = SoundScene::Song("a", 0.2f)->clip, b = SoundScene::Song("b", 0.2f)->clip;
    s.manager->RandomizeSfx({a, b});
    AudioSource* efx = s.manager->efxSource.Get();
    EXPECT_TRUE(efx->clip() == a || efx->clip() == b);
    float pitch = efx->pitch();
    EXPECT_TRUE(pitch >= 0.95f && pitch <= 1.05f);
    s.manager->PlaySingle(b);
    EXPECT_EQ(efx->clip(), b);
    // PlaySingle changes the clip and leaves the pitch that RandomizeSfx picked.
    EXPECT_EQ(efx->pitch(), pitch);
    EXPECT_TRUE(efx->isPlaying());
}

}  // namespace
