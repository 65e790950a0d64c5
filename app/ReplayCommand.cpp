/*
 * Plays a recorded stage again, after making sure it is still the stage that was recorded.
 * RunReplayCommand loads the replay, finds its stage, compares the hash of the stage's bytes with
 * the recorded one, and only then parses them. The parsed stage is shared by pointer with
 * whichever player follows: a StageRunner, which takes the whole move string and returns a report,
 * or a "Replay" scene in the window, where a ReplayDriver feeds the moves in one by one. Bad input
 * ends with 2 before the game's assets are registered.
 */
#include "app/ReplayCommand.hpp"

#include <memory>
#include <ostream>

#include "app/CommandArguments.hpp"
#include "app/CommandLine.hpp"
#include "app/ReplayDriver.hpp"
#include "app/ScratchDataFolder.hpp"
#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "stages/ReplayFile.hpp"
#include "stages/StageFile.hpp"
#include "stages/WorldDataScriptableObject.hpp"
#ifdef POBBIN_HAVE_SDL
#include "app/SceneList.hpp"
#include "app/WindowRunner.hpp"
#endif

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin replay FILE.replay [--json] [--window [--seconds S --screenshot PNG]]";

struct Options {
    std::string file;
    bool json = false;
    bool window = false;
    CommandLine game;  // the game's own options for the window (--seconds, --screenshot, ...), checked
};

// The order of the tests matters: --window is caught here before TakeWindowOption could see it,
// and what that function collects in game is parsed only once all words are read.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    std::vector<std::string> game;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--window") {  // the replay's own switch: it takes no size
            o.window = true;
        } else if (!TakeWindowOption(args, i, game) && !TakeFile(a, o.file, "one replay at a time", error)) {
            return false;
        }
    }
    // The comma runs the assignment for its effect and then returns false, so the caller finds the
    // usage text in error.
    if (o.file.empty()) return error = USAGE, false;
    auto parsed = CommandLine::Parse(game, error);
    if (!parsed) return false;
    o.game = std::move(*parsed);
    return true;
}

// The stage where it was recorded, or a stage of the same name among the shipped ones.
std::filesystem::path StagePath(const ReplayFile& replay) {
    std::filesystem::path recorded(replay.stage);
    if (std::filesystem::exists(recorded)) return recorded;
    // Only the last part of the recorded path is kept: one/two/a.stage is looked for as
    // stages/a.stage in the game's data. Whether it exists is left to the caller, whose read then
    // fails.
    return GameDataFolder() / "stages" / recorded.filename();
}

int RunInWindow(const Options& o, std::shared_ptr<const StageDescription> stage, const ReplayFile& replay) {
#ifdef POBBIN_HAVE_SDL
    std::string error;
    if (!RegisterGameScenes(error)) return 1;
    // Watching a replay is not playing: its result, replay and analytics go to a scratch folder.
    ScratchDataFolder scratch;
    if (!scratch.made()) return 1;
    // The catalogue's cursor is put on the recorded place, the same place the headless run hands
    // to StageRunner.
    if (WorldDataScriptableObject* worlds = WorldDataScriptableObject::GetWorldData()) {
        worlds->currentWorld = replay.place.world;
        worlds->currentLevel = replay.place.stage;
    }
    StageBuilder::RegisterStageAssets();
    const std::string moves = replay.moves;
    // This has to follow RegisterGameScenes, which clears the scene registry first. The lambda
    // owns a copy of the moves and a share of the stage, so it needs nothing from the replay when
    // the scene is loaded.
    SceneManager::Register("Replay", [stage, moves](Scene& scene) {
        StageBuilder(*stage).Build(scene);
        SceneObject::Create("Replay")->AddComponent<ReplayDriver>()->moves = moves;
    });
    CommandLine cl = o.game;
    // StartSceneIndex looks at startScene before the stage option, so this wins over a --stage the
    // user gave.
    cl.startScene = "Replay";
    return RunWindow(cl);
#else
    (void)o, (void)stage, (void)replay;
    return 1;
#endif
}
}  // namespace

int RunReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        err << "pobbin replay: " << error << "\n";
        return 2;
    }
    auto replay = ReplayFile::Load(o.file, error);
    if (!replay) {
        err << "pobbin replay: " << error << "\n";
        return 2;
    }
    const std::filesystem::path stagePath = StagePath(*replay);
    auto bytes = Storage::ReadAll(stagePath);
    if (!bytes) {
        err << "pobbin replay: the stage of " << o.file << " (" << replay->stage << ") cannot be found\n";
        return 2;
    }
    // The bytes hashed here are the very ones parsed below, so the file cannot change between the
    // check and the play.
    if (StageHash(*bytes) != replay->hash) {
        err << "pobbin replay: " << stagePath.string() << " has changed since " << o.file
            << " was recorded; the replay would not play the same, so it is refused\n";
        return 2;
    }
    auto stage = StageFile::Parse(*bytes, stagePath.string(), error);
    if (!stage) {
        err << error << "\n";
        return 2;
    }
    if (!RegisterGameAssets(error)) {
        err << "pobbin replay: " << error << "\n";
        return 1;
    }
    auto description = std::make_shared<const StageDescription>(std::move(*stage));
    if (o.window) return RunInWindow(o, description, *replay);
    StageRunner runner(description, replay->place);
    PlayReport report = runner.Play(replay->moves);
    if (o.json) {
        out << report.ToJson() << "\n";
    } else {
        out << report.outcome << ": " << report.steps << " steps, " << report.jumps << " jumps, rank "
            << RankName(report.rank) << "\n";
    }
    return 0;
}

}  // namespace pobbin
