/*
 * Turns the words after pobbin generate into a request for GenerateStage and writes the stage that
 * comes back to the file asked for. ParseOptions walks the words once, handing values to small
 * parsers that refuse what they cannot read whole, then checks that the required options were
 * given. Drawing starts only when the whole command line is good, and the line on out, with the
 * stage's grade, appears only after the file is written.
 */
#include "app/GenerateCommand.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "app/CommandArguments.hpp"
#include "platform/Storage.hpp"
#include "stages/StageGenerator.hpp"
#include "stages/StageSketch.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE =
    "usage: pobbin generate --mechanics LIST --score MIN-MAX --seed N --out FILE [--max-states N] [--seconds S]";
constexpr double MAX_SECONDS = 600;

// The three flags record that an option was given, which its value cannot tell: an empty mechanics
// list is a valid answer. The output file needs no flag, as its path may not be empty.
struct Options {
    StageGenerateRequest request;
    std::string out;
    bool scored = false, seeded = false, listed = false;
};

// An empty list asks for a stage of walking and jumping alone.
bool ParseMechanics(const std::string& list, std::vector<std::string>& mechanics, std::string& error) {
    if (list.empty()) return true;
    std::size_t from = 0;
    // The bound includes list.size(), so a trailing comma yields one more, empty name, which is
    // looked up like the others. For push,warp the names are cut at 0 to 4 and 5 to 9, and from =
    // 10 ends the loop.
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string name = list.substr(from, comma - from);
        if (!StageSketch::KnownMechanics().count(name)) {
            std::string known;
            for (const std::string& m : StageSketch::KnownMechanics()) known += " " + m;
            return error = "--mechanics takes names separated by commas, from:" + known, false;
        }
        mechanics.push_back(name);
        from = comma + 1;
    }
    return true;
}

bool ParseRange(const std::string& text, double& lo, double& hi) {
    // The search starts at 1 so that a leading minus sign is not taken for the separator: in -1-5
    // the dash is at 2, lo reads as -1 and the range is refused below for being under 0.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) return false;
    try {
        std::size_t a = 0, b = 0;
        lo = std::stod(text.substr(0, dash), &a);
        hi = std::stod(text.substr(dash + 1), &b);
        // stod stops quietly at the first character it cannot use, so both counts must cover their
        // whole part: 4x-8 has a = 1 but dash = 2. The finite test is there because stod also
        // reads inf and nan.
        return a == dash && b == text.size() - dash - 1 && std::isfinite(lo) && std::isfinite(hi) && lo >= 0 && lo <= hi;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseSeconds(const std::string& text, double& seconds) {
    try {
        std::size_t used = 0;
        seconds = std::stod(text, &used);
        return used == text.size() && std::isfinite(seconds) && seconds > 0 && seconds <= MAX_SECONDS;
    } catch (const std::exception&) {
        return false;
    }
}

bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value) {
    if (i + 1 >= args.size()) return false;
    // Moving i onto the value keeps the caller's loop from reading it again as an option.
    value = args[++i];
    return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        if (a == "--mechanics") {
            // A second list is refused because ParseMechanics appends to the request. It sets its
            // own message for an unknown name, so the general one is used only while error is
            // still empty.
            if (o.listed || !TakeValue(args, i, value) || !ParseMechanics(value, o.request.mechanics, error))
                return error.empty() ? (error = "--mechanics takes one list, like push,warp", false) : false;
            o.listed = true;
        } else if (a == "--score") {
            if (!TakeValue(args, i, value) || !ParseRange(value, o.request.minScore, o.request.maxScore))
                return error = "--score takes a range MIN-MAX of scores from 0, like 4-8", false;
            o.scored = true;
        } else if (a == "--seed") {
            if (!TakeValue(args, i, value) || !ParseNumber(value, o.request.seed))
                return error = "--seed takes a whole number from 0", false;
            o.seeded = true;
        } else if (a == "--out") {
            if (!TakeValue(args, i, o.out) || o.out.empty()) return error = "--out takes the stage file to write", false;
        } else if (a == "--max-states") {
            if (!TakeMaxStates(args, i, o.request.maxStates, error)) return false;
        } else if (a == "--seconds") {
            if (!TakeValue(args, i, value) || !ParseSeconds(value, o.request.timeBudgetSeconds))
                return error = "--seconds takes a time in seconds above 0, up to 600", false;
        } else {
            return error = "unknown argument " + a + "; " + USAGE, false;
        }
    }
    if (!o.listed || !o.scored || !o.seeded || o.out.empty()) return error = USAGE, false;
    return true;
}
}  // namespace

int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        err << "pobbin generate: " << error << "\n";
        return 2;
    }
    const std::optional<GeneratedStage> stage = GenerateStage(o.request, error);
    if (!stage) {
        err << "pobbin generate: " << error << "\n";
        return 1;
    }
    // The stage goes where it is asked, never into a folder made for it on a typing slip.
    std::error_code ec;
    if (!Storage::WriteAtomic(o.out, stage->text, ec, Storage::MissingFolders::Refuse)) {
        err << "pobbin generate: " << o.out << " could not be written\n";
        return 1;
    }
    out << "pobbin generate: wrote " << o.out << ": " << stage->grade.ToJson() << "\n";
    return 0;
}

}  // namespace pobbin
