#include "app/SheetCommand.hpp"

#include <filesystem>

#include <memory>
#include <ostream>

#include "app/CommandArguments.hpp"
#include "app/CommandLine.hpp"
#include "app/SceneList.hpp"
#include "app/ScratchDataFolder.hpp"
#include "app/SheetReport.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/ParserManager.hpp"
#include "content/SheetScene.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Storage.hpp"
#ifdef POBBIN_HAVE_SDL
#include "app/WindowRunner.hpp"
#endif

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin sheet [FILE] [--json] [--to-stage OUT.stage] [window options]";

struct Options {
    std::string file;
    bool json = false;
    std::string toStage;
    std::vector<std::string> window;  // the game's own options, for the window: --screenshot, --seconds, --data-dir, ...
};

// Options this command does not know are offered to TakeWindowOption and gathered unparsed. A word
// without two leading dashes is the sheet, and a second one is an error.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--to-stage") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return error = "--to-stage needs the stage file to write", false;
            o.toStage = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            if (!TakeWindowOption(args, i, o.window)) return error = "unknown option " + a + "\n" + USAGE, false;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return error = "one sheet at a time\n" + std::string(USAGE), false;
        }
    }
    return true;
}

// Builds the sheet's scene headless and reads back what the builder placed.
int RunHeadless(const Options& o, const std::filesystem::path& sheet, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!RegisterGameAssets(error)) {
        err << "pobbin sheet: " << error << "\n";
        return 1;
    }
    Harness harness;
    RegisterSheetScene(sheet);
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(SheetScene::SCENE_NAME));
    harness.Step();  // the builder lays the sheet out when the scene starts
    const ParserManager* builder = Object::FindObjectOfType<ParserManager>();
    if (!builder || !builder->level) {
        err << "pobbin sheet: " << (builder ? builder->readError : "the builder did not run") << "\n";
        return 2;
    }
    const SheetReport report = SheetReport::Collect(*builder);
    if (o.json) out << report.ToJson() << "\n";
    if (o.toStage.empty()) return 0;
    std::optional<std::string> stage = report.ToStage(sheet, error);
    if (!stage) {
        err << "pobbin sheet: " << error << "\n";
        return 2;
    }
    // The stage goes into a folder that is there already: a typo in its path makes no new folders.
    std::error_code ec;
    if (!Storage::WriteAtomic(o.toStage, *stage, ec, Storage::MissingFolders::Refuse)) {
        err << "pobbin sheet: " << o.toStage << " could not be written";
        if (ec == std::errc::no_such_file_or_directory)
            err << ": the folder " << std::filesystem::path(o.toStage).parent_path().string() << " does not exist";
        err << "\n";
        return 1;
    }
    if (!o.json) out << "pobbin sheet: wrote " << o.toStage << "\n";
    return 0;
}

#ifdef POBBIN_HAVE_SDL
// Reaching the goal records a result as every stage does; a sheet is no stage of the catalogue, so
// its play goes to a scratch data folder and never touches the player's progress.
int RunInWindow(CommandLine& cl, const std::filesystem::path& sheet, std::ostream& err) {
    std::string error;
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error)) {
        err << "pobbin sheet: " << error << "\n";
        return 2;
    }
    ScratchDataFolder scratch;
    if (!scratch.made()) {
        err << "pobbin sheet: no scratch folder could be made for the play\n";
        return 1;
    }
    RegisterSheetScene(sheet);
    cl.startScene = SheetScene::SCENE_NAME;
    return RunWindow(cl);
}
#endif
}  // namespace

int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        err << "pobbin sheet: " << error << "\n";
        return 2;
    }
    auto cl = CommandLine::Parse(o.window, error);
    if (!cl) {
        err << "pobbin sheet: " << error << "\n";
        return 2;
    }
    if (cl->dataDir) Storage::SetDataFolder(*cl->dataDir);
    // Resolved before any scratch folder takes the data folder's place.
    const std::filesystem::path sheet = o.file.empty() ? ParserManager::DefaultFile() : std::filesystem::path(o.file);
    if (o.json || !o.toStage.empty()) return RunHeadless(o, sheet, out, err);
    // Said here, not in a window that would open only to show nothing (or not open at all).
    if (const Storage::FileRead read = Storage::Read(sheet); !read.bytes) {
        err << "pobbin sheet: " << sheet.string() << ": " << read.reason << "\n";
        return 1;
    }
#ifdef POBBIN_HAVE_SDL
    return RunInWindow(*cl, sheet, err);
#else
    err << "pobbin sheet: this build has no window (SDL2 was not found); use --json\n";
    return 1;
#endif
}

}  // namespace pobbin
