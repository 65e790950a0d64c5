/*
 * Raises stage events in a headless game and reads back the analytics file to check how adverts
 * were paced. A GameServices object is connected first, its prefab is then instantiated through
 * the harness, and the lines recorded are counted by event name. The services live in an inner
 * scope, so the test can also check what their destruction leaves behind.
 */
#include <gtest/gtest.h>

#include "app/GameServices.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "core/GameEvent.hpp"
#include "flow/GameManager.hpp"
#include "platform/Object.hpp"
#include "platform/Storage.hpp"
#include "services/AnalyticsDispatcher.hpp"

using namespace pobbin;

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // Resumes after each hit, so matches never overlap; an empty part would keep the search from
    // moving on.
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

// The run-wide services object answers the stage events: the pacing sees starts, finishes and the way
// to the menu, and what the desktop advert provider records shows it.
TEST(GameServicesTest, TheServicesObjectPacesAdvertsOnTheStageEvents) {
    Harness h;
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    {
        GameServices services({h.dataFolder(), "", {}});
        services.Connect();
        EXPECT_EQ(AnalyticsDispatcher::service, &services.analytics());
        h.Build([] { Object::Instantiate(GameServices::SERVICES_PREFAB); });
        h.Step();
        // Eleven starts and eleven finishes; the way to the menu adds one hide and one show, which
        // makes twelve of each below.
        for (int i = 0; i < 11; ++i) {
            GameEvent::GetEvent("LevelStarted")->Raise();
            h.Step();
            GameEvent::GetEvent("LevelFinished")->Raise();
        }
        GameEvent::GetEvent(GameManager::LEVEL_LEFT_FOR_MENU)->Raise();
        h.Step();
        const std::string lines = Storage::ReadAll(services.analytics().path()).value_or("");
        EXPECT_EQ(Count(lines, "\"ad_interstitial_shown\""), 1) << lines;
        EXPECT_EQ(Count(lines, "\"ad_banner_hidden\""), 12) << "one per start and one on the way to the menu";
        EXPECT_EQ(Count(lines, "\"ad_banner_shown\""), 12) << "one per finish and one after the advert";
    }
    EXPECT_EQ(AnalyticsDispatcher::service, nullptr) << "disconnected with the services";
}

}  // namespace
