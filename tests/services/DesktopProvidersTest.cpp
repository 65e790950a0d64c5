/*
 * Drives the local advert, rating and analytics services together in one headless scene and checks
 * the trace they leave. Adverts and rating are both built on the same analytics service, so their
 * requests end up as lines in its file once a frame has been stepped. The rating request goes the
 * longer way, from the ending's click through its hook to the service set in RatingPrompt.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "flow/EndGameResult.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "platform/services/LocalAdvertisingService.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "platform/services/LocalRatingService.hpp"
#include "progress/SaveSystem.hpp"
#include "services/RatingPrompt.hpp"

namespace pobbin::testing {
namespace {

// The desktop shows no adverts and opens no store, but every request is written down.
TEST(DesktopProvidersTest, AdvertAndRatingRequestsAreRecordedAsAnalytics) {
    Harness h;
    SaveSystem::ResetForTests();
    LocalAnalyticsService analytics(h.dataFolder());
    LocalAdvertisingService adverts(analytics);
    LocalRatingService rating(analytics);
    // A static pointer to a local of this test: nothing may use it once the test returns, hence
    // the reset at the end.
    RatingPrompt::service = &rating;
    int closed = 0;
    adverts.ShowBanner(BannerPosition::Bottom, BannerType::Standard);
    adverts.HideBanner();
    adverts.ShowInterstitial([&] { ++closed; });
    auto* ending = SceneObject::Create("Ending")->AddComponent<EndGameResult>();
    ending->openRatingPrompt = [] { RatingPrompt::service->RequestReview(); };
    ending->OnRateGameClick();
    // Events wait in memory until the frame ends, so the file is read after this step.
    h.Step();
    EXPECT_EQ(closed, 1) << "an advert that shows nothing has closed at once";
    const std::string lines = Storage::ReadAll(analytics.path()).value_or("");
    for (const char* name : {"\"ad_banner_shown\",\"params\":{\"position\":\"bottom\",\"type\":\"standard\"}",
                             "\"ad_banner_hidden\"", "\"ad_interstitial_shown\"", "\"rating_requested\""})
        EXPECT_NE(lines.find(name), std::string::npos) << name << " in\n" << lines;
    EXPECT_TRUE(Log::Contains("a rating was asked for"));
    EXPECT_TRUE(std::filesystem::exists(SaveSystem::path())) << "the ending counts as seen and progress is saved";
    RatingPrompt::ResetForTests();
    SaveSystem::ResetForTests();
}

}  // namespace
}  // namespace pobbin::testing
