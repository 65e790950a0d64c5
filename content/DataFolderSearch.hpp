#pragma once
#include <filesystem>
#include <string>

namespace pobbin {

// Decides which folder of authored data the game reads. In order: $POBBIN_DATA when set (a developer
// pointing at a working copy), INSTALLED_FOLDERS from the executable's folder (an installed game),
// and the source tree's data when the executable still sits in the build folder it was made in (or
// the system cannot say where it is). The current folder never counts, so a game started from anywhere reads the same data.
struct DataFolderSearch {
    static constexpr const char* OVERRIDE_VARIABLE = "POBBIN_DATA";
    // From the executable's folder: the usual layout (bin/, share/pobbin) and Debian's for games
    // (games/, share/games/pobbin), so the same program runs from either.
    static constexpr const char* INSTALLED_FOLDERS[] = {"../share/pobbin", "../share/games/pobbin"};
    static constexpr const char* MARKER_FILE = "catalogue.json";

    std::string overrideFolder;         // the value of $POBBIN_DATA, empty when unset
    std::filesystem::path executable;   // the running program, empty when unknown
    std::filesystem::path buildFolder;  // the build folder the program was made in
    std::filesystem::path sourceData;   // that build's source data folder

    // The search this process makes: its environment, its executable, the build it came from.
    static DataFolderSearch ForThisProcess();

    // The folder to read, or empty with error naming every place that was looked in.
    std::filesystem::path Find(std::string& error) const;

private:
    bool RunsFromBuildFolder() const;
};

}  // namespace pobbin
