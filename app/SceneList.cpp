#include "app/SceneList.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/CommandLine.hpp"
#include "app/GameServices.hpp"
#include "content/DailyStageScene.hpp"
#include "content/EditorScene.hpp"
#include "content/MyStagesPage.hpp"
#include "content/GameAssets.hpp"
#include "content/EndingScene.hpp"
#include "content/LoaderScene.hpp"
#include "content/MainMenuScene.hpp"
#include "app/PlayedTime.hpp"
#include "content/SheetScene.hpp"
#include "content/SkinScreen.hpp"
#include "input/KeyBindingSettings.hpp"
#include "content/StageBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneManager.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/StageFile.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
// The lambda keeps a share of the parsed stage, so the scene can be built again on every load
// without reading the file a second time.
void RegisterStage(const std::string& sceneName, std::shared_ptr<const StageDescription> stage) {
    SceneManager::Register(sceneName, [stage](Scene& scene) { StageBuilder(*stage).Build(scene); });
}
}  // namespace

bool RegisterGameScenes(std::string& error, DailyStage* daily, EditorPlatform editor) {
    SceneManager::ClearRegistry();
    // The start scene: the loading screen, which makes the run's services and loads the scene that
    // follows it in build order: the main menu.
    SceneManager::Register("Loader", [](Scene&) {
        if (Resources::HasPrefab(GameServices::SERVICES_PREFAB)) Object::Instantiate(GameServices::SERVICES_PREFAB);
        LoaderScene::Build();
    });
    SceneManager::Register(ScenesPath::MainMenu, [daily](Scene&) { MainMenuScene::Build(daily); });
    KeyBindingSettings::Apply();  // the player's own keys, over the defaults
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
            if (sceneName.empty()) continue;
            // A stage not made yet is skipped; any other fault (a loop of links, no access) is the
            // file's to report, so it is loaded and refused with its name.
            std::error_code ec;
            if (!std::filesystem::exists(file, ec) && !ec) continue;
            auto stage = StageFile::Load(file, error);
            if (!stage) return false;
            RegisterStage(sceneName, std::make_shared<const StageDescription>(std::move(*stage)));
        }
    }
    // The ending's totals tell the time played, which only the play history keeps.
    SceneManager::Register(ScenesPath::Result, [](Scene&) { EndingScene::Build(PlayedSeconds()); });
    SceneManager::Register(ScenesPath::SkinUI, [](Scene&) { SkinScreen::Build(); });
    EditorScene::Register({}, editor);
    MyStagesPage::Register();
    RegisterSheetScene({});  // the builder's scene last but for the daily stage
    if (daily) DailyStageScene::Register(*daily);  // last: the catalogue's build order stays as it was
    return true;
}

void RegisterSheetScene(const std::filesystem::path& sheet) {
    SceneManager::Register(SheetScene::SCENE_NAME, [sheet](Scene& scene) { SheetScene(sheet).Build(scene); });
}

std::string StageSceneName(const std::string& worldDashStage) {
    std::size_t dash = worldDashStage.find('-');
    WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (dash == std::string::npos || !catalogue) return "";
    // For 2-3 the dash is at index 1, giving w = 2 and s = 3. stoi throws when a side has no
    // number or one too large, as with 2- or x-1, and that counts as no such stage.
    int w = 0, s = 0;
    try {
        w = std::stoi(worldDashStage.substr(0, dash));
        s = std::stoi(worldDashStage.substr(dash + 1));
    } catch (...) {
        return "";
    }
    // The world is checked first, so StageCount is asked only about a world that exists.
    if (w < 1 || w > catalogue->WorldCount() || s < 1 || s > catalogue->StageCount(w)) return "";
    // The cursor follows, so the stage's manager navigates from there.
    SceneLookup lookup = catalogue->GoToScene(w, s);
    return lookup.found ? lookup.sceneName : "";
}

std::string SceneNamesText() {
    std::string named, firstStage, lastStage;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string name = SceneManager::GetSceneNameByBuildIndex(i);
        const bool stage = name.size() == 8 && name.rfind("Level", 0) == 0 &&
                           name.find_first_not_of("0123456789", 5) == std::string::npos;
        if (stage) {
            if (firstStage.empty()) firstStage = name;
            lastStage = name;
        } else {
            named += (named.empty() ? "" : ", ") + name;
        }
    }
    if (!firstStage.empty()) named += ", the stages " + firstStage + " to " + lastStage;
    return named;
}

int StartSceneIndex(const CommandLine& cl) {
    // max turns the negative index of an unknown scene name into 0, the first scene.
    if (cl.startScene && !cl.startScene->empty()) return std::max(SceneManager::GetBuildIndexByName(*cl.startScene), 0);
    if (!cl.stage) return 0;
    int index = SceneManager::GetBuildIndexByName(StageSceneName(*cl.stage));
    if (index < 0) Log::Warning("app", "there is no stage " + *cl.stage + "; starting at the first scene");
    return index < 0 ? 0 : index;
}

}  // namespace pobbin
