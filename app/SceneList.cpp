#include "app/SceneList.hpp"

#include <filesystem>
#include <memory>

#include "content/GameAssets.hpp"
#include "content/LoaderScene.hpp"
#include "content/SkinScreen.hpp"
#include "content/StageBuilder.hpp"
#include "platform/SceneManager.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/StageFile.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
void RegisterStage(const std::string& sceneName, std::shared_ptr<const StageDescription> stage) {
    SceneManager::Register(sceneName, [stage](Scene& scene) { StageBuilder(*stage).Build(scene); });
}
// Until the game has its main menu, its scene is a loading screen that starts play again at the
// first stage, so the menu buttons of the stage screens never lead to a dead end.
void RegisterMainMenuStandIn() {
    SceneManager::Register(ScenesPath::MainMenu, [](Scene&) {
        WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
        SceneLookup first = catalogue ? catalogue->GoToScene(1, 1) : SceneLookup{};
        LoaderScene::Build(first.found ? first.sceneName : "");
    });
}
}  // namespace

bool RegisterGameScenes(std::string& error) {
    SceneManager::ClearRegistry();
    // The start scene: the loading screen, which loads the scene that follows it in build order.
    SceneManager::Register("Loader", [](Scene&) { LoaderScene::Build(); });
    WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (!catalogue) {
        error = "the catalogue is not loaded";
        return false;
    }
    std::filesystem::path folder = GameDataFolder() / "stages";
    for (int w = 0; w < catalogue->WorldCount(); ++w) {
        const World& world = catalogue->worlds[w];
        for (int s = 0; s < world.Levels.Count(); ++s) {
            const std::string& sceneName = world.Levels[s].SceneName;
            std::filesystem::path file = folder / (sceneName + ".stage");
            if (sceneName.empty() || !std::filesystem::exists(file)) continue;  // not built yet
            auto stage = StageFile::Load(file, error);
            if (!stage) return false;
            RegisterStage(sceneName, std::make_shared<const StageDescription>(std::move(*stage)));
        }
    }
    RegisterMainMenuStandIn();
    SceneManager::Register(ScenesPath::SkinUI, [](Scene&) { SkinScreen::Build(); });
    return true;
}

std::string StageSceneName(const std::string& worldDashStage) {
    std::size_t dash = worldDashStage.find('-');
    WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (dash == std::string::npos || !catalogue) return "";
    int w = 0, s = 0;
    try {
        w = std::stoi(worldDashStage.substr(0, dash));
        s = std::stoi(worldDashStage.substr(dash + 1));
    } catch (...) {
        return "";
    }
    if (w < 1 || w > catalogue->WorldCount() || s < 1 || s > catalogue->StageCount(w)) return "";
    // The cursor follows, so the stage's manager navigates from there.
    SceneLookup lookup = catalogue->GoToScene(w, s);
    return lookup.found ? lookup.sceneName : "";
}

}  // namespace pobbin
