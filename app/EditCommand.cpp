/*
 * Opens the game's window on the stage editor. The arguments are divided into one optional stage
 * file and the game's own options, which CommandLine::Parse then checks. The file is validated
 * before anything is set up, and the data folder, assets, scenes and services follow in that order
 * before RunWindow takes over.
 */
#include "app/EditCommand.hpp"

#include <ostream>

#include "app/CommandArguments.hpp"
#include "app/CommandLine.hpp"
#include "app/DailyStageSetup.hpp"
#include "app/GameServices.hpp"
#include "app/SceneList.hpp"
#include "content/EditorScene.hpp"
#include "content/GameAssets.hpp"
#include "platform/Storage.hpp"
#include "stages/StageFile.hpp"
#ifdef POBBIN_HAVE_SDL
#include "app/WindowRunner.hpp"
#endif

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin edit [FILE] [window options]";
}

int RunEditCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    std::string file;
    std::vector<std::string> window;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            // TakeWindowOption also moves i past the option's value, which would otherwise be
            // taken for the stage file.
            if (!TakeWindowOption(args, i, window)) return err << "pobbin edit: unknown option " << args[i] << "\n" << USAGE << "\n", 2;
        } else if (file.empty()) {
            file = args[i];
        } else {
            return err << "pobbin edit: one stage file at a time\n" << USAGE << "\n", 2;
        }
    }
    std::string error;
    // Loaded only to find out whether it is valid; the stage is discarded and the editor is given
    // the file's name.
    if (!file.empty() && !StageFile::Load(file, error)) return err << error << "\n", 2;
    auto cl = CommandLine::Parse(window, error);
    if (!cl) return err << "pobbin edit: " << error << "\n", 2;
#ifdef POBBIN_HAVE_SDL
    // Has to come before DailyStageOptions and GameServices, which both take the folder from
    // Storage::DataFolder().
    if (cl->dataDir) Storage::SetDataFolder(*cl->dataDir);
    DailyStage daily(DailyStageOptions(*cl));
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error, &daily)) return err << "pobbin edit: " << error << "\n", 2;
    EditorScene::Register(file);
    cl->startScene = EditorScene::SCENE_NAME;
    GameServices services({Storage::DataFolder(), "", {}});
    services.Connect();
    return RunWindow(*cl);
#else
    err << "pobbin edit: this build has no window (SDL2 was not found)\n";
    return 1;
#endif
}

}  // namespace pobbin
