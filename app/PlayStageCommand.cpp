/*
 * Plays one stage file with a given string of moves, without a window, and prints the result as a
 * line of text or as JSON. The options are parsed first, then the file is loaded, the moves are
 * checked and the assets registered, and only then is the runner built; each step that fails ends
 * the command with a message on err. Once the stage has been played the status is 0 whatever the
 * outcome, so a script has to read the outcome from the report.
 */
#include "app/PlayStageCommand.hpp"

#include <memory>
#include <ostream>

#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin play-stage FILE --moves MOVES [--as W-S] [--json] [--trace]";

struct Options {
    std::string file;
    std::string moves;
    // Kept apart from moves so that an empty string, as in `--moves ""`, still counts as given.
    bool haveMoves = false;
    bool json = false;
    bool trace = false;
    StagePlace place;
};

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--as") {
            if (i + 1 >= args.size() || !ParseStagePlace(args[i + 1], o.place))
                return error = "--as needs a world and stage, like 1-4", false;
            ++i;
        } else if (a == "--moves") {
            if (i + 1 >= args.size()) return error = "--moves needs a string of moves", false;
            o.moves = args[++i];
            o.haveMoves = true;
        } else if (a.rfind("--", 0) == 0) {
            // The known options are tested above, so a word with two dashes that gets here is
            // unknown, and a file name cannot begin with them.
            return error = "unknown option " + a, false;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return error = "one stage file at a time", false;
        }
    }
    // Tested after the loop because the file and --moves may come in either order.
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
        err << error << "\n";
        return 2;
    }
    // Done before the assets are registered, so a wrong string of moves is refused without that
    // work.
    if (!StageRunner::CheckMoves(o.moves, error)) {
        err << "pobbin play-stage: " << error << "\n";
        return 2;
    }
    if (!RegisterGameAssets(error)) {
        err << "pobbin play-stage: " << error << "\n";
        return 1;
    }
    // The description is moved out of `stage`, which must not be read after this line.
    StageRunner runner(std::make_shared<const StageDescription>(std::move(*stage)), o.place);
    // The trace goes to err, so out carries the report alone and --json output can still be parsed
    // with --trace on.
    PlayReport report = runner.Play(o.moves, o.trace ? &err : nullptr);
    if (o.json) {
        out << report.ToJson() << "\n";
    } else {
        out << report.outcome << ": " << report.steps << " steps, " << report.jumps << " jumps, rank "
            << RankName(report.rank) << ", cell [" << report.column << "," << report.row << "], "
            << report.refused << " refused, " << report.unused << " unused\n";
    }
    return 0;
}

}  // namespace pobbin
