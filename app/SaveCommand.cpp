/*
 * Shows the player's progress record or imports one from a file. The data folder is chosen and a
 * catalogue ensured before the save is first touched, because that first use loads the file. A
 * load fault is reported for both verbs but stops only show; import carries on with the file it
 * was given.
 */
#include "app/SaveCommand.hpp"

#include "platform/Excerpt.hpp"

#include "app/CommandArguments.hpp"

#include <ostream>

#include "content/DataFolderSearch.hpp"
#include "platform/Storage.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin save show [--data-dir DIR]\n       pobbin save import FILE [--data-dir DIR]\n";

struct SaveArgs {
    std::string verb;
    std::string file;
    // Empty when the option was not given; the process's data folder then stays as it is.
    std::string dataDir;
};

bool ParseArgs(const std::vector<std::string>& args, SaveArgs& parsed, std::ostream& err) {
    // Everything but --data-dir and its value is gathered first, so the option may stand before,
    // between or after the other words. "import a b" leaves three words and is refused.
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            std::string error;
            if (!TakeDataDir(args, i, parsed.dataDir, error)) {
                err << "pobbin save: " << error << "\n" << USAGE;
                return false;
            }
        } else {
            words.push_back(args[i]);
        }
    }
    const bool show = words.size() == 1 && words[0] == "show";
    const bool import = words.size() == 2 && words[0] == "import";
    if (!show && !import) {
        std::string given;
        for (const std::string& w : words) given += (given.empty() ? "" : " ") + w;
        err << "pobbin save: expected show, or import with one FILE"
            << (given.empty() ? std::string() : ", not \"" + Excerpt(given) + "\"") << "\n"
            << USAGE;
        return false;
    }
    parsed.verb = words[0];
    if (import) parsed.file = words[1];
    return true;
}

// The record is built over the catalogue, so the game's own catalogue is needed when none is set.
bool EnsureCatalogue(std::ostream& err) {
    if (WorldDataScriptableObject::GetWorldData()) return true;
    std::string error;
    std::filesystem::path folder = DataFolderSearch::ForThisProcess().Find(error);
    // Either step may fail: an empty folder skips the load and keeps the search's error, otherwise
    // the load's own error is the one printed.
    auto catalogue = folder.empty() ? nullptr
                                    : WorldDataScriptableObject::LoadFromFile(folder / DataFolderSearch::MARKER_FILE, error);
    if (!catalogue) {
        err << "pobbin save: " << error << "\n";
        return false;
    }
    WorldDataScriptableObject::SetWorldData(std::move(catalogue));
    return true;
}

// Silent when the load had no fault. The new place is named only when a file was in fact moved.
void ReportSetAside(std::ostream& err) {
    if (SaveSystem::lastLoadFault().empty()) return;
    err << "pobbin save: the save file " << SaveSystem::path().string() << " cannot be read ("
        << SaveSystem::lastLoadFault() << ")";
    if (!SaveSystem::lastSetAside().empty()) err << "; it was moved to " << SaveSystem::lastSetAside().string();
    err << "\n";
}

// Exit status tells the faults apart: 1 when a file cannot be read or written, 2 when the text is
// no progress record.
int Import(const std::string& file, std::ostream& out, std::ostream& err) {
    Storage::FileRead read = Storage::Read(file);
    if (!read.bytes) {
        err << "pobbin save: " << file << ": " << read.reason << "\n";
        return 1;
    }
    const std::string* text = &*read.bytes;
    std::string error;
    switch (SaveSystem::Import(*text, error)) {
        case SaveSystem::ImportResult::NotARecord:
            err << "pobbin save: " << file << " is not a progress record: " << error << "\n";
            return 2;
        case SaveSystem::ImportResult::NotWritten: err << "pobbin save: " << error << "\n"; return 1;
        case SaveSystem::ImportResult::Imported: break;
    }
    out << "pobbin save: imported " << file << " into " << SaveSystem::path().string() << "\n";
    return 0;
}
}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SaveArgs parsed;
    if (!ParseArgs(args, parsed, err)) return 2;
    // Has to come before the first use of the save below, or the record would be loaded from the
    // wrong folder.
    if (!parsed.dataDir.empty()) Storage::SetDataFolder(parsed.dataDir);
    if (!EnsureCatalogue(err)) return 1;
    // Set before the load, so that show is already read-only when the file is opened.
    SaveSystem::SetReadOnly(parsed.verb == "show");
    SaveSystem::progress();  // first use: loads the file, or sets an unreadable one aside
    ReportSetAside(err);
    if (parsed.verb == "show") {
        // A fresh record printed for a save that cannot be read would read as lost progress.
        if (!SaveSystem::lastLoadFault().empty()) return 1;
        out << SaveSystem::ProgressText() << "\n";
        return 0;
    }
    return Import(parsed.file, out, err);
}

}  // namespace pobbin
