/*
 * Checks when full-screen adverts and banners are asked for, by driving AdManagerEventListener
 * through stage starts, finishes and menu visits. Game time comes from stepping the headless
 * harness, so minutes of play need no waiting. A fake service behind AdManager counts the calls
 * and decides whether an advert closes, and the tests compare those counts with the listener's own
 * counters.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/services/IAdvertisingService.hpp"
#include "services/AdManager.hpp"
#include "services/AdManagerEventListener.hpp"

namespace pobbin::testing {
namespace {

// Records requests; a full-screen advert closes when the test says so (or never).
class FakeAdverts : public IAdvertisingService {
public:
    int initialised = 0, bannersShown = 0, bannersHidden = 0, interstitials = 0;
    bool closeAtOnce = true;
    void Initialize() override { ++initialised; }
    void ShowBanner(BannerPosition, BannerType) override { ++bannersShown; }
    void HideBanner() override { ++bannersHidden; }
    // The request is counted even if the advert never closes. With closeAtOnce the callback runs
    // inside this call, so the listener has handled the closing before OnLevelFinishd returns. An
    // empty std::function would throw when called, hence the second check.
    void ShowInterstitial(std::function<void()> onClosed) override {
        ++interstitials;
        if (closeAtOnce && onClosed) onClosed();
    }
};

class AdPacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        h.Build([&] {
            SceneObject* object = SceneObject::Create("Adverts");
            // The fake is handed over while the scene is built, before the first step, so it
            // receives the Initialize call that the banner test counts.
            object->AddComponent<AdManager>()->service = &adverts;
            pacing = object->AddComponent<AdManagerEventListener>();
        });
        h.Step();
    }
    // One stage: started, played for `seconds` of game time, finished.
    void PlayStage(float seconds) {
        pacing->OnLevelStarted();
        h.StepSeconds(seconds);
        pacing->OnLevelFinishd();
    }

    // The cases share one listener, so leftovers would count towards the next: the ten starts of
    // the first case would put the second far past its limit.
    void Restart() {
        pacing->timer = 0;
        pacing->plays = 0;
        pacing->canPlay = false;
        pacing->playTimer = false;
        adverts.interstitials = adverts.bannersShown = adverts.bannersHidden = 0;
    }

    // A frame step that adds up exactly, so 120 s of frames is exactly 120 s.
    Harness h{1.0f / 64.0f};
    FakeAdverts adverts;
    AdManagerEventListener* pacing = nullptr;
};

TEST_F(AdPacingTest, AFullScreenAdvertNeedsMoreThanTenStartsOrMoreThan120SecondsOfPlay) {
    struct Case {
        const char* what;
        int stages;
        float secondsEach;
        int interstitials;
    };
    // Both limits are strict: 10 starts or exactly 120 s give nothing, 11 starts or 121 s give one
    // advert. The last row adds up over stages: 61 s is too little, 61 + 61 = 122 s is enough.
    const Case cases[] = {
        {"ten quick stages", 10, 1, 0},
        {"the eleventh start", 11, 1, 1},
        {"exactly 120 s", 1, 120, 0},
        {"just past 120 s", 1, 121, 1},
        {"two stages over 120 s together", 2, 61, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        for (int i = 0; i < c.stages; ++i) PlayStage(c.secondsEach);
        EXPECT_EQ(adverts.interstitials, c.interstitials);
    }
}

TEST_F(AdPacingTest, PausedTimeDoesNotCount) {
    pacing->OnLevelStarted();
    h.StepSeconds(100);
    Time::timeScale = 0;
    h.StepSeconds(200);
    Time::timeScale = 1;
    pacing->OnLevelFinishd();
    // Exact comparison works because 100 s is 6400 steps of 1/64 s, which floats add without
    // rounding. The 200 s stepped at time scale 0 add nothing.
    EXPECT_EQ(pacing->timer, 100.0f);
    EXPECT_EQ(adverts.interstitials, 0);
}

TEST_F(AdPacingTest, BannersAreHiddenInPlayAndShownBetweenStages) {
    EXPECT_EQ(adverts.initialised, 1);
    pacing->OnLevelStarted();
    EXPECT_EQ(adverts.bannersHidden, 1);
    EXPECT_EQ(adverts.bannersShown, 0);
    pacing->OnLevelFinishd();
    EXPECT_EQ(adverts.bannersShown, 1);
}

TEST_F(AdPacingTest, LeavingForTheMenuShowsTheAdvertOnlyPastTheThreshold) {
    pacing->OnLevelStarted();
    h.StepSeconds(30);
    pacing->OnToMenuInvoked();  // before: only the banner goes
    EXPECT_EQ(adverts.interstitials, 0);
    // One hide came from the stage start, the other from going to the menu.
    EXPECT_EQ(adverts.bannersHidden, 2);
    EXPECT_EQ(adverts.bannersShown, 0);
    EXPECT_TRUE(pacing->playTimer) << "the timer runs on in the menu";
    // 30 + 91 = 121 s, past the limit only because the timer was not stopped or cleared by the
    // first menu visit.
    h.StepSeconds(91);
    pacing->OnToMenuInvoked();
    EXPECT_EQ(adverts.interstitials, 1);
    EXPECT_EQ(adverts.bannersShown, 1) << "the banner comes back after the advert";
}

TEST_F(AdPacingTest, AClosedAdvertLogsTheCountersAndStartsANewPeriod) {
    for (int i = 0; i < 11; ++i) PlayStage(1);
    ASSERT_EQ(adverts.interstitials, 1);
    EXPECT_TRUE(Log::Contains("AdManagerEventListener: PlayFullScreenAd TIMER:11 PLAYS:11"));
    EXPECT_EQ(pacing->plays, 0);
    EXPECT_EQ(pacing->timer, 0.0f);
    EXPECT_FALSE(pacing->canPlay);
    // Ten more starts stay below the limit only if the closing cleared the earlier eleven.
    for (int i = 0; i < 10; ++i) PlayStage(1);
    EXPECT_EQ(adverts.interstitials, 1) << "a new period needs eleven starts again";
}

TEST_F(AdPacingTest, AnAdvertThatNeverClosesIsAskedForAgainAtEveryOccasion) {
    adverts.closeAtOnce = false;
    PlayStage(121);
    PlayStage(1);
    pacing->OnToMenuInvoked();
    // The first stage passes 120 s. Without a closing nothing is cleared, so the 1 s stage and the
    // menu visit each ask again: 1 + 1 + 1 = 3.
    EXPECT_EQ(adverts.interstitials, 3);
    EXPECT_TRUE(pacing->canPlay);
}

}  // namespace
}  // namespace pobbin::testing
