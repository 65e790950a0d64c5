/*
 * Fills the function hooks of the progress and flow code, so that a call through one of them ends
 * in WorldUIEventListener, AwardsList or MenuManager.
 */
#include "menus/MenuSeams.hpp"

#include "flow/GameManagerHooks.hpp"
#include "menus/MenuManager.hpp"
#include "menus/WorldUIEventListener.hpp"
#include "progress/AwardsList.hpp"
#include "progress/ProgressSeams.hpp"

namespace pobbin {

void ConnectMenuSeams() {
    ProgressSeams::addWorldUIEvent = WorldUIEventListener::AddEvent;
    ProgressSeams::acquireWorldAward = AwardsList::AcquireWorldAward;
    GameManagerHooks::acquireGoalAward = AwardsList::AcquireGoalAward;
    GameManagerHooks::worldHasEvent = WorldUIEventListener::WorldHasEvent;
    // Writes the static page only, without SetState, so a menu shows it when its own Start runs.
    GameManagerHooks::setMenuState = [](MenuState state) { MenuManager::menuState = state; };
}

}  // namespace pobbin
