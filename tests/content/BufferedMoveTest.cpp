// The remembered move in a shipped stage, pressed as a player presses keys: taken after the hop when
// the player chose it, never from a press made during the opening show or a pause.
#include <gtest/gtest.h>

#include "app/SceneList.hpp"
#include "platform/Object.hpp"
#include "content/GameAssets.hpp"
#include "core/BufferMoveSettings.hpp"
#include "core/UnitResources.hpp"
#include "flow/HUDManager.hpp"
#include "flow/TutorialManager.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "tests/content/StageSceneSupport.hpp"

using namespace pobbin;

namespace {

TEST(BufferedMoveTest, TakenAfterTheHopOnlyWhenChosenAndNeverFromTheShowOrAPause) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        Harness h(1.0f / 60.0f);
        TutorialManager::ResetForTests();
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        ASSERT_TRUE(RegisterGameScenes(error)) << error;
        BufferMoveSettings::SetOn(on);
        TutorialManager::displayedTutorials.push_back(StageSceneName("1-1"));  // its pages seen already
        SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName("1-1")));
        h.Step(3);
        const Ref<UnitMovement> hero = pobbin::testing::StageHero();
        ASSERT_TRUE(hero);
        auto tap = [&](const char* binding) {
            h.input().Press(binding);
            h.Step();
            h.input().Release(binding);
            h.Step();
        };
        tap("Up");  // during the opening show: the controls are off
        ASSERT_TRUE(h.StepUntil([&] { return pobbin::testing::ReadyForKeys(h, hero); }, 20));
        h.StepSeconds(0.5f);
        auto* resources = hero->GetComponent<UnitResources>();
        EXPECT_EQ(resources->steps, 0) << "a press in the show was kept";
        // Paused, a press does nothing now nor after the pause.
        Object::FindObjectOfType<GameManager>()->hudManager->TogglePausePanel();
        tap("Up");
        Object::FindObjectOfType<GameManager>()->hudManager->TogglePausePanel();
        h.StepSeconds(1);
        EXPECT_EQ(resources->steps, 0) << "a press in the pause was kept";
        // Mid-hop: a second press is taken after the hop only when chosen.
        tap("Up");
        tap("Right");
        ASSERT_TRUE(h.StepUntil([&] { return hero->playerState == UnitMovement::UnitState::Idle; }, 3));
        h.StepSeconds(1);
        EXPECT_EQ(resources->steps, on ? 2 : 1);
        EXPECT_EQ(hero->facingDirection, on ? Direction::Right : Direction::Up);
    }
    BufferMoveSettings::SetOn(false);
}

}  // namespace
