#include "app/SceneList.hpp"

#include "content/DemoScene.hpp"
#include "platform/SceneManager.hpp"

namespace pobbin {

void RegisterGameScenes() {
    SceneManager::ClearRegistry();
    // The start scene; its loading screen comes with the scene-transition work. Until then it goes
    // straight on to the scene that follows it in build order.
    SceneManager::Register("Loader", [](Scene&) {
        if (SceneManager::sceneCountInBuildSettings() > 1) SceneManager::LoadScene(1);
    });
    // A showcase for the window until the stage scenes exist.
    SceneManager::Register("Demo", BuildDemoScene);
}

}  // namespace pobbin
