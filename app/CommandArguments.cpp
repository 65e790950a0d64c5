/*
 * Reads option values for the sub-commands that loop over their own arguments. The helpers that
 * take a value are entered with i on the option, look at the word after it, and move i onto that
 * word only when they accept it, so the caller's ++i lands on the next argument.
 * ParseStageSearchOptions runs a whole argument list through them and checks the chosen place
 * against the catalogue once the loop is over.
 */
#include "app/CommandArguments.hpp"

#include "content/GameAssets.hpp"
#include "stages/WorldDataScriptableObject.hpp"

#include "app/CommandLine.hpp"

namespace pobbin {

bool TakeStagePlace(const std::vector<std::string>& args, std::size_t& i, StagePlace& place, std::string& error) {
    if (i + 1 >= args.size() || !ParseStagePlace(args[i + 1], place))
        return error = "--as needs a world and stage, like 1-4", false;
    ++i;
    return true;
}

// World and stage count from 1 and both upper bounds are inclusive. The world is tested first, so
// StageCount is asked only about a world that exists. Without a loaded catalogue every place is
// refused.
bool CheckCataloguePlace(const StagePlace& place, std::string& error) {
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (catalogue && place.world >= 1 && place.world <= catalogue->WorldCount() && place.stage >= 1 &&
        place.stage <= catalogue->StageCount(place.world))
        return true;
    error = "--as " + std::to_string(place.world) + "-" + std::to_string(place.stage) + " is not a stage of the catalogue";
    return false;
}

bool TakeDataDir(const std::vector<std::string>& args, std::size_t& i, std::string& dir, std::string& error) {
    if (i + 1 >= args.size()) return error = "--data-dir needs a folder", false;
    if (args[i + 1].empty()) return error = "--data-dir needs a folder, not an empty name", false;
    dir = args[++i];
    return true;
}

bool TakeMaxStates(const std::vector<std::string>& args, std::size_t& i, long& maxStates, std::string& error) {
    // ParseNumber writes as it reads, so maxStates can change even when the value is refused:
    // "12x" leaves 12 behind.
    if (i + 1 >= args.size() || !ParseNumber(args[i + 1], maxStates) || maxStates < 1)
        return error = "--max-states needs a whole number of states from 1, like 2000000", false;
    ++i;
    return true;
}

bool TakeFile(const std::string& arg, std::string& file, const char* oneAtATime, std::string& error) {
    // Only a double dash marks an option here; "-" or "-x" is taken as a file name.
    if (arg.rfind("--", 0) == 0) return error = "unknown option " + arg, false;
    if (!file.empty()) return error = oneAtATime, false;
    file = arg;
    return true;
}

bool ParseStageSearchOptions(const std::vector<std::string>& args, StageSearchOptions& o, const char* usage, std::string& error) {
    // Remembers that --as was given, because o.place alone does not show it. Without --as the
    // catalogue is never loaded or consulted.
    bool placed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--as") {
            if (!TakeStagePlace(args, i, o.place, error)) return false;
            placed = true;
        } else if (a == "--max-states") {
            if (!TakeMaxStates(args, i, o.maxStates, error)) return false;
        } else if (!TakeFile(a, o.file, "one stage file at a time", error)) {
            return false;
        }
    }
    if (o.file.empty()) return error = usage, false;
    // A place is one of the catalogue's, as play-stage takes it: the rules of the place are the game's.
    if (placed && !WorldDataScriptableObject::GetWorldData() && !RegisterGameAssets(error)) return false;
    return !placed || CheckCataloguePlace(o.place, error);
}

bool TakeWindowOption(const std::vector<std::string>& args, std::size_t& i, std::vector<std::string>& window) {
    for (const CommandLine::Option& option : CommandLine::Options()) {
        // The name has to match exactly, so `--stage=1-2` is not recognised here; RunCommand has
        // the joined form split before a runner sees it.
        if (args[i] != option.name) continue;
        window.push_back(args[i]);
        if (option.value && i + 1 < args.size()) window.push_back(args[++i]);
        return true;
    }
    return false;
}

}  // namespace pobbin
