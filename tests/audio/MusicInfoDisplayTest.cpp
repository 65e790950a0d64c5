/*
 * Steps a whole sound scene and reads the banner's anchored x, where 0 is fully shown and
 * hidePosition fully hidden. A song's start changes the titles and begins the slide; the fixture's
 * log of started songs tells which title to expect, as the first song is random.
 */
#include <gtest/gtest.h>

#include "audio/MusicInfoDisplay.hpp"
#include "platform/Object.hpp"
#include "platform/Time.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/audio/SoundFixture.hpp"

using namespace pobbin;
using pobbin::testing::SoundScene;

namespace {

MusicInfoDisplay* Banner() { return Object::FindObjectsOfType<MusicInfoDisplay>().at(0); }
float X(MusicInfoDisplay* b) { return RectTransform::Of(b->gameObject()).anchoredPosition().x; }

TEST(MusicInfoDisplayTest, EachSongSlidesInWithItsTitleAndArtistAndOutAfterTheHold) {
    SoundScene s({SoundScene::Song("Cloud Steps", 10.0f), SoundScene::Song("Lantern Meadow", 10.0f)});
    s.h.Step();
    MusicInfoDisplay* banner = Banner();
    EXPECT_EQ(banner->songTitleDisplay->text, s.started.at(0));
    EXPECT_EQ(banner->artistsTitleDisplay->text, "by Tester");
    // Even in a paused game: the banner runs on real time.
    Time::timeScale = 0;
    // The extra 0.05 s carries the clock past the end of the slide, so x can be compared exactly.
    s.h.StepSeconds(banner->slideDuration + 0.05f);
    EXPECT_EQ(X(banner), 0);
    s.h.StepSeconds(banner->holdDuration + banner->slideDuration + 0.1f);
    EXPECT_EQ(X(banner), banner->hidePosition);
    Time::timeScale = 1;
    // The next song shows too, from wherever the banner is.
    s.h.StepSeconds(0.3f);
    s.h.input().Tap(KeyCode::L);
    s.h.Step();
    EXPECT_EQ(banner->songTitleDisplay->text, s.started.at(1));
    EXPECT_NE(s.started.at(0), s.started.at(1));
    s.h.StepSeconds(banner->slideDuration + 0.05f);
    EXPECT_EQ(X(banner), 0);
}

TEST(MusicInfoDisplayTest, ANewSongDuringTheHoldRestartsAFullHold) {
    SoundScene s({SoundScene::Song("a", 10.0f), SoundScene::Song("b", 10.0f)});
    s.h.Step();
    MusicInfoDisplay* banner = Banner();
    // Stops 0.3 s before the first hold runs out. Without a fresh hold the banner would be on its
    // way out by the next check.
    s.h.StepSeconds(banner->slideDuration + banner->holdDuration - 0.3f);
    s.manager->Play();
    s.h.StepSeconds(banner->holdDuration);
    EXPECT_EQ(X(banner), 0) << "hidden before its new hold ended";
}

}  // namespace
