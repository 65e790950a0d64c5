// The ending plays its journey before the card: the hero hops across every world's ground to the
// last goal and the card follows; Escape or the pad's east button skips straight to the card.
#include <gtest/gtest.h>

#include "app/SceneList.hpp"
#include "content/EndingScene.hpp"
#include "platform/Storage.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "platform/ui/Text.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "presentation/EndingJourney.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/WorldDataScriptableObject.hpp"
#include "tests/content/StageSceneSupport.hpp"

using namespace pobbin;

namespace {

class EndingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(pobbin::testing::RegisterTheGame(error)) << error;
        SceneManager::LoadNow(SceneManager::GetBuildIndexByName(ScenesPath::Result));
        h.Step(2);  // the first frame draws the card once, under the scene change's cover
        journey = Object::FindObjectOfType<EndingJourney>();
    }
    bool CardShown() const {
        SceneObject* card = Object::Find("Card");
        return card && card->activeInHierarchy();
    }

    Harness h{1.0f / 30.0f};
    Ref<EndingJourney> journey;
};

TEST_F(EndingSceneTest, TheHeroCrossesEveryWorldToTheGoalAndThenTheCardShows) {
    ASSERT_TRUE(journey);
    const int worlds = WorldDataScriptableObject::GetWorldData()->WorldCount();
    EXPECT_EQ(journey->hops.size(), static_cast<std::size_t>(2 * worlds + 1)) << "two cubes a world and the goal";
    EXPECT_FALSE(CardShown());
    const Vector3 goal = journey->hops.back();
    h.StepSeconds(journey->Duration() - 1.0f);
    EXPECT_FALSE(CardShown()) << "the card waits for the journey";
    ASSERT_TRUE(journey->hero);
    EXPECT_TRUE(Vector3::Approximately(journey->hero->transform().position(), goal)) << "the hero rests on the goal";
    h.StepSeconds(1.5f);
    EXPECT_TRUE(CardShown());
    EXPECT_FALSE(Object::Find("Journey"));
}

TEST_F(EndingSceneTest, EscapeOrThePadsEastButtonSkipsToTheCard) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "east button" : "Escape");
        if (pad) SetUp();
        ASSERT_TRUE(journey);
        h.StepSeconds(1.0f);
        ASSERT_FALSE(CardShown());
        if (pad) h.input().PressButton(GamepadButton::East); else h.input().Tap(KeyCode::Escape);
        h.Step(2);
        EXPECT_TRUE(CardShown());
    }
}

// The totals end with the time played, which the game keeps only in the play history (the
// analytics lines); the save is not asked for it.
TEST(EndingTotalsTest, TellTheTimePlayedFromThePlayHistory) {
    const struct {
        std::int64_t seconds;
        const char* line;
    } cases[] = {{0, ""}, {40, "Time played: 40 s"}, {12 * 60 + 5, "Time played: 12 min"}, {3725, "Time played: 1 h 02 min"}};
    for (const auto& c : cases) EXPECT_EQ(EndingScene::PlayedTimeLine(c.seconds), c.line) << c.seconds;

    Log::SetEcho(false);
    Harness h{1.0f / 30.0f};
    auto line = [](const char* time, const char* event) {
        return std::string("{\"time\":\"2026-12-24T") + time + "Z\",\"event\":\"" + event +
               "\",\"params\":{\"level_index\":\"1\",\"world_level\":\"1\",\"level_rank\":\"3\"}}\n";
    };
    // An hour in the older file, two minutes five in the newer one.
    ASSERT_TRUE(Storage::WriteAtomic(Storage::DataFolder() / "analytics.1.jsonl",
                                     line("05:00:00", "level_start") + line("06:00:00", "level_complete")));
    ASSERT_TRUE(Storage::WriteAtomic(Storage::DataFolder() / LocalAnalyticsService::FILE_NAME,
                                     line("07:00:00", "level_start") + line("07:02:05", "level_complete")));
    std::string error;
    ASSERT_TRUE(pobbin::testing::RegisterTheGame(error)) << error;
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(ScenesPath::Result));
    h.Step(2);
    bool told = false;
    for (Text* t : Object::FindObjectsOfType<Text>(true)) told = told || t->text == "Time played: 1 h 02 min";
    EXPECT_TRUE(told) << "the credits do not tell the time played";
}

}  // namespace
