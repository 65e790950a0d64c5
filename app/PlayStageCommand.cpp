/*
 * Plays a string of moves on a stage file and reports how it ended. The words, the file, the
 * moves, the game assets and the place are checked in that order, each failure ending the command
 * before a runner exists. Then StageRunner plays the moves with GameServices connected, and the
 * report goes to out as text or JSON, apart from the errors and the trace on err.
 */
#include "app/PlayStageCommand.hpp"

#include <memory>
#include <ostream>

#include "app/CommandArguments.hpp"
#include "app/GameServices.hpp"
#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "platform/Storage.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin play-stage FILE --moves MOVES [--as W-S] [--json] [--trace] [--data-dir DIR]";

struct Options {
    std::string file;
    std::string moves;
    // Tells an empty string of moves, which the parser accepts, from a missing --moves.
    bool haveMoves = false;
    bool json = false;
    bool trace = false;
    StagePlace place;
    std::string dataDir;
};

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--as") {
            if (!TakeStagePlace(args, i, o.place, error)) return false;
        } else if (a == "--moves") {
            if (i + 1 >= args.size()) return error = "--moves needs a string of moves", false;
            o.moves = args[++i];
            o.haveMoves = true;
        } else if (a == "--data-dir") {
            if (!TakeDataDir(args, i, o.dataDir, error)) return false;
        } else if (!TakeFile(a, o.file, "one stage file at a time", error)) {
            return false;
        }
    }
    if (o.file.empty() || !o.haveMoves) return error = USAGE, false;
    return true;
}
}  // namespace

int RunPlayStageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        err << "pobbin play-stage: " << error << "\n";
        return 2;
    }
    auto stage = StageFile::Load(o.file, error);
    if (!stage) {
        err << "pobbin play-stage: " << error << "\n";
        return 2;
    }
    if (!StageRunner::CheckMoves(o.moves, error)) {
        err << "pobbin play-stage: " << error << "\n";
        return 2;
    }
    if (!RegisterGameAssets(error)) {
        err << "pobbin play-stage: " << error << "\n";
        // Exit 1 and not 2, as the assets and not the command line are at fault.
        return 1;
    }
    if (!CheckCataloguePlace(o.place, error)) {
        err << "pobbin play-stage: " << error << "\n";
        return 2;
    }
    // The runner comes first: it is the one given --data-dir, and the next line asks Storage for
    // the folder the services use. The description is moved out of stage, which must not be read
    // afterwards.
    StageRunner runner(std::make_shared<const StageDescription>(std::move(*stage)), o.place, o.dataDir);
    GameServices services({Storage::DataFolder(), "", {}});
    services.Connect();
    PlayReport report = runner.Play(o.moves, o.trace ? &err : nullptr);
    if (report.outcome == "goal" || report.outcome == "fell") runner.FinishStage();  // the result or the restart

    // A result the save could not keep is a failure for the tools, as it is news for the player.
    const std::string unsaved = SaveSystem::unsavedReason();
    if (!unsaved.empty()) err << "pobbin play-stage: the progress could not be saved: " << unsaved << "\n";
    if (o.json) {
        out << report.ToJson() << "\n";
    } else {
        out << report.outcome << ": " << report.steps << " steps, " << report.jumps << " jumps, rank "
            << RankName(report.rank) << ", cell [" << report.column << "," << report.row << "], "
            << report.refused << " refused, " << report.unused << " unused\n";
    }
    // The exit code tells whether progress was saved, not how the play went: a run that fell still
    // gives 0, and the outcome is in the report.
    return unsaved.empty() ? 0 : 1;
}

}  // namespace pobbin
