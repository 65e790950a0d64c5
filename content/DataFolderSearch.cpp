#include "content/DataFolderSearch.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/ExecutablePath.hpp"

namespace pobbin {

namespace {
namespace fs = std::filesystem;

bool HoldsData(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / DataFolderSearch::MARKER_FILE, ec);
}

// Component by component, so "/build2" is not taken to be inside "/build".
bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path f = fs::weakly_canonical(folder, ec);
    if (ec || f.empty()) return false;
    if (f.filename().empty()) f = f.parent_path();  // a trailing separator is no extra component
    return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}
}  // namespace

DataFolderSearch DataFolderSearch::ForThisProcess() {
    DataFolderSearch search;
    if (const char* value = std::getenv(OVERRIDE_VARIABLE)) search.overrideFolder = value;
    search.executable = ExecutablePath();
#if defined(POBBIN_BUILD_FOLDER)
    search.buildFolder = POBBIN_BUILD_FOLDER;
#endif
#if defined(POBBIN_DATA_SOURCE_DIR)
    // The browser build has no program location and packs its data at this path.
    search.sourceData = POBBIN_DATA_SOURCE_DIR;
#endif
    return search;
}

bool DataFolderSearch::RunsFromBuildFolder() const {
    return !executable.empty() && !buildFolder.empty() && IsInside(executable, buildFolder);
}

fs::path DataFolderSearch::Find(std::string& error) const {
    // An explicit choice is taken as it is; if it holds no data the catalogue's own error says so.
    if (!overrideFolder.empty()) return fs::path(overrideFolder);
    std::string looked;
    if (!executable.empty()) {
        for (const char* folder : INSTALLED_FOLDERS) {
            fs::path installed = (executable.parent_path() / folder).lexically_normal();
            if (HoldsData(installed)) return installed;
            looked += (looked.empty() ? "" : ", ") + installed.string();
        }
    }
    // Where the system cannot say where the program is, it is taken to run where it was built.
    if (executable.empty() || RunsFromBuildFolder()) {
        if (HoldsData(sourceData)) return sourceData;
        if (!sourceData.empty()) looked += (looked.empty() ? "" : ", ") + sourceData.string();
    }
    error = looked.empty() ? std::string("no game data found: the program's own location is unknown")
                           : "no game data found in " + looked;
    error += std::string("; set ") + OVERRIDE_VARIABLE + " to the folder that holds " + MARKER_FILE;
    return {};
}

}  // namespace pobbin
