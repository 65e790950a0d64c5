#include <gtest/gtest.h>

#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "tests/flow/FlowStageFixture.hpp"

namespace pobbin::testing {
namespace {

class LeavingForTheMenuTest : public FlowStage {};

// The advert pacing hears the way back to the menu through this event; one request, one event.
TEST_F(LeavingForTheMenuTest, GoingToTheMenuRaisesTheLeavingEventOnce) {
    SceneManager::Register("MainMenu", [](Scene&) {});
    GameEvent::Declare(GameManager::LEVEL_LEFT_FOR_MENU);
    int raised = 0;
    auto* listener = SceneObject::Create("Pacing")->AddComponent<GameEventListener>();
    listener->gameEvent = GameEvent::GetEvent(GameManager::LEVEL_LEFT_FOR_MENU);
    listener->response.push_back([&] { ++raised; });
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    StartAt(1, 1);
    gm->GoToMainMenu();
    gm->GoToMainMenu();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace pobbin::testing
