// The pobbin executable: plays the game, or runs one of its command-line tools.
#include <cstdio>
#include <string>
#include <vector>

#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/DailyStageSetup.hpp"
#include "app/GameServices.hpp"
#include "app/SceneList.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#ifdef POBBIN_HAVE_SDL
#include "app/WindowRunner.hpp"
#endif
#include "backends/headless/HeadlessBackend.hpp"
#include "platform/Engine.hpp"
#include "platform/Excerpt.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Storage.hpp"

using namespace pobbin;

namespace {

// Runs one frame unless --frames says otherwise, and stops early once the engine's Frame returns
// false; the status is 0 either way. With zero frames the scene is loaded but no frame runs.
int RunHeadless(const CommandLine& cl) {
    HeadlessBackend backend;
    Engine engine;
    engine.SetBackend(&backend);
    SceneManager::LoadNow(0);
    long frames = cl.frames.value_or(1);
    for (long i = 0; i < frames; ++i)
        if (!engine.Frame(backend.NextFrameDelta())) break;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only a first argument without a leading dash is a command: "stats" goes to RunCommand, while
    // "--seed" or no arguments at all carries on to the game.
    if (!args.empty() && args[0].rfind("-", 0) != 0) return RunCommand(args, std::cout, std::cerr);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "pobbin: %s; see pobbin --help\n", error.c_str());
        return 2;
    }
    if (cl->help) return PrintHelp(std::cout), 0;
    if (cl->version) return std::cout << VersionLine() << "\n", 0;
    // Comes before GameServices below, which is handed the data folder as it stands at that point.
    if (cl->dataDir) Storage::SetDataFolder(*cl->dataDir);
    if (cl->seed) StageBuilder::randomSeed = *cl->seed;
    // The scene registration takes this object's address, so it stays a local of main, which
    // outlives the run of the game.
    DailyStage daily(DailyStageOptions(*cl));
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error, &daily)) {
        std::fprintf(stderr, "pobbin: %s\n", error.c_str());
        return 2;
    }
    // Scene names resolve to an index only after registration, so this check has to follow it; a
    // negative index means the name is unknown.
    if (cl->startScene && SceneManager::GetBuildIndexByName(*cl->startScene) < 0) {
        std::fprintf(stderr, "pobbin: there is no scene \"%s\"; the scenes are %s; see pobbin --help\n",
                     Excerpt(*cl->startScene).c_str(), SceneNamesText().c_str());
        return 2;
    }
    if (cl->stage && StageSceneName(*cl->stage).empty()) {
        std::fprintf(stderr, "pobbin: there is no stage %s; see pobbin --help\n", cl->stage->c_str());
        return 2;
    }
    // Created after the option checks, so a bad scene or stage exits with 2 before any service
    // connects. It lives until the run returns.
    GameServices services({Storage::DataFolder(), cl->fromNotification.value_or(""), {}});
    services.Connect();
    if (cl->headless) return RunHeadless(*cl);
#ifdef POBBIN_HAVE_SDL
    return RunWindow(*cl);
#else
    std::fprintf(stderr, "pobbin: this build has no window (SDL2 was not found); run with --headless\n");
    return RunHeadless(*cl);
#endif
}
