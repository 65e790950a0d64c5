/*
 * Turns a replay file back into a run of its stage. The words are parsed, the replay loaded and
 * the game's assets registered before the stage is looked for, since the search consults the
 * catalogue and the game's data folder. The bytes found are hashed against the replay's hash, and
 * those same bytes are then parsed, so what was checked is what is played. The parsed description
 * goes either to a StageRunner, whose report is printed, or to a window scene in which a
 * ReplayDriver feeds in the moves.
 */
#include "app/ReplayCommand.hpp"

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/CommandArguments.hpp"
#include "app/CommandLine.hpp"
#include "app/ReplayDriver.hpp"
#include "app/ScratchDataFolder.hpp"
#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#include "platform/Excerpt.hpp"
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

// "800x600", "0x0": a size meant for the game's --window, which the replay's switch does not take.
bool LooksLikeWindowSize(const std::string& word) {
    // Splits at the first x and wants digits on both sides: "800x600" gives "800" and "600", while
    // "800x" has an empty half and "1x2x3" leaves "2x3", so both are turned down.
    const std::size_t x = word.find('x');
    auto digits = [](std::string_view d) { return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos; };
    return x != std::string::npos && digits(std::string_view(word).substr(0, x)) && digits(std::string_view(word).substr(x + 1));
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    std::vector<std::string> game;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--window") {  // the replay's own switch: it takes no size
            o.window = true;
            if (i + 1 < args.size() && LooksLikeWindowSize(args[i + 1]))
                return error = "--window takes no size here (\"" + Excerpt(args[i + 1]) +
                               "\"); the replay opens at the game's window size", false;
        } else if (!TakeWindowOption(args, i, game) && !TakeFile(a, o.file, "one replay at a time", error)) {
            return false;
        }
    }
    if (o.file.empty()) return error = USAGE, false;
    // The window's options are checked even when --window is absent, so a bad one is refused in a
    // headless run too.
    auto parsed = CommandLine::Parse(game, error);
    if (!parsed) return false;
    o.game = std::move(*parsed);
    return true;
}

// Where a replay's stage may be, in the order they are tried: the path it was recorded with (absolute
// since replays name it so), the catalogue's stage of the same place, and a shipped stage of the same name.
std::vector<std::filesystem::path> StageCandidates(const ReplayFile& replay) {
    std::vector<std::filesystem::path> out{std::filesystem::path(replay.stage)};
    if (const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData()) {
        // A place counts from 1 and the lists from 0: world 2, stage 3 reads worlds[1].Levels[2].
        // The world is checked first, so StageCount is asked only about a world that exists.
        const int w = replay.place.world, s = replay.place.stage;
        if (w >= 1 && w <= catalogue->WorldCount() && s >= 1 && s <= catalogue->StageCount(w))
            out.push_back(GameDataFolder() / "stages" / (catalogue->worlds[w - 1].Levels[s - 1].SceneName + ".stage"));
    }
    // Only the last part of the recorded path is kept, so a replay from another folder or machine
    // can still find a shipped stage.
    out.push_back(GameDataFolder() / "stages" / std::filesystem::path(replay.stage).filename());
    return out;
}

// The first candidate that can be read: a recorded stage that has changed is refused, not passed over.
struct ReplayStage {
    std::filesystem::path path;
    // Empty when no candidate could be read; the path is empty then as well.
    std::optional<std::string> bytes;
};

ReplayStage FindStage(const ReplayFile& replay) {
    for (const std::filesystem::path& candidate : StageCandidates(replay))
        if (auto bytes = Storage::ReadAll(candidate)) return {candidate, std::move(bytes)};
    return {};
}

int RunInWindow(const Options& o, std::shared_ptr<const StageDescription> stage, const ReplayFile& replay) {
#ifdef POBBIN_HAVE_SDL
    std::string error;
    if (!RegisterGameScenes(error)) return 1;
    // Watching a replay is not playing: its result, replay and analytics go to a scratch folder.
    ScratchDataFolder scratch;
    if (!scratch.made()) return 1;
    if (WorldDataScriptableObject* worlds = WorldDataScriptableObject::GetWorldData()) {
        worlds->currentWorld = replay.place.world;
        worlds->currentLevel = replay.place.stage;
    }
    StageBuilder::RegisterStageAssets();
    const std::string moves = replay.moves;
    // Registered after RegisterGameScenes, which clears the registry first. The scene may be built
    // later than this line, so the function holds its own copy of the moves and a share in the
    // stage.
    SceneManager::Register("Replay", [stage, moves](Scene& scene) {
        StageBuilder(*stage).Build(scene);
        SceneObject::Create("Replay")->AddComponent<ReplayDriver>()->moves = moves;
    });
    CommandLine cl = o.game;
    // Takes the place of a start scene given among the options, and wins over --stage when the
    // start is chosen.
    cl.startScene = "Replay";
    // The scratch folder must outlive the whole window run: it is removed, and the player's folder
    // put back, only after RunWindow has returned.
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
    if (!RegisterGameAssets(error)) {
        err << "pobbin replay: " << error << "\n";
        return 1;
    }
    const ReplayStage found = FindStage(*replay);
    if (!found.bytes) {
        err << "pobbin replay: the stage of " << o.file << " (" << Excerpt(replay->stage, 200) << ") cannot be found\n";
        return 2;
    }
    // Compared before parsing, so a stage that was edited into something unreadable is still
    // reported as changed.
    if (StageHash(*found.bytes) != replay->hash) {
        err << "pobbin replay: " << Excerpt(found.path.string(), 200) << " has changed since " << o.file
            << " was recorded; the replay would not play the same, so it is refused\n";
        return 2;
    }
    auto stage = StageFile::Parse(*found.bytes, Excerpt(found.path.string(), 200), error);
    if (!stage) {
        err << "pobbin replay: " << error << "\n";
        return 2;
    }
    auto description = std::make_shared<const StageDescription>(std::move(*stage));
    // The window takes precedence over --json, which only shapes the headless report below.
    if (o.window) return RunInWindow(o, description, *replay);
    StageRunner runner(description, replay->place);
    PlayReport report = runner.Play(replay->moves);
    if (o.json) {
        out << report.ToJson() << "\n";
    } else {
        out << report.outcome << ": " << report.steps << " steps, " << report.jumps << " jumps, rank "
            << RankName(report.rank) << "\n";
    }
    // Whatever the outcome of the play, a replay that could be played counts as success.
    return 0;
}

}  // namespace pobbin
