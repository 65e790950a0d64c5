// The ending plays its journey before the card: the hero hops across every world's ground to the
// last goal and the card follows; Escape or the pad's east button skips straight to the card.
#include <gtest/gtest.h>

#include "app/SceneList.hpp"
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

}  // namespace
