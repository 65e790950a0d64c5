/*
 * Waits out a real-time pause in a coroutine and then asks the game manager for the next stage,
 * unless a HUD exists.
 */
#include "content/StageEndWithoutResults.hpp"

#include "flow/GameManager.hpp"
#include "flow/GameManagerHooks.hpp"

namespace pobbin {

void StageEndWithoutResults::OnLevelFinished() {
    if (GameManagerHooks::Hud()) return;  // the results panel leads on
    StartRoutine(GoOn());
}

Routine StageEndWithoutResults::GoOn() {
    co_await WaitSecondsRealtime(pauseSeconds);
    if (GameManager* gm = GameManager::instance.Get()) gm->NextLevel();
}

}  // namespace pobbin
