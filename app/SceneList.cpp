#include "app/SceneList.hpp"

#include "platform/SceneManager.hpp"

namespace pobbin {

void RegisterGameScenes() {
    SceneManager::ClearRegistry();
    // The start scene; its loading screen comes with the scene-transition work.
    SceneManager::Register("Loader", [](Scene&) {});
}

}  // namespace pobbin
