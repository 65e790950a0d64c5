/*
 * Holds the one progress record of the process and writes it whole to a single file after a
 * change. On the way out ProgressJson makes the text, SaveFileFormat wraps it and Storage writes
 * it; Load runs the same path backwards into a scratch record that replaces the current one only
 * when all of it was read. State() carries the record, the fault texts and the flags that stop or
 * delay writing. The functions that use the record start the system on demand, so SetReadOnly has
 * to come before them.
 */
#include "progress/SaveSystem.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/FileAside.hpp"
#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "progress/ProgressJson.hpp"
#include "progress/SaveFileFormat.hpp"

namespace pobbin {

namespace fs = std::filesystem;

namespace {
constexpr const char* SAVE_FILE_NAME = "p.zud";
constexpr const char* LOG_CATEGORY = "save";

struct SaveState {
    bool started = false;
    // Only chooses the wording of the log when a file is set aside.
    bool firstLoad = true;
    fs::path path;
    std::optional<ProgressData> progress;
    std::string lastFault;
    std::string writeFault;    // why the last save was not written; empty once one is
    fs::path lastSetAside;
    bool readOnly = false;     // a tool that only looks: never moves or writes the file
    bool holdWrites = false;   // the file is there but could not be opened: writing would replace it unread
    int writeHolds = 0;         // OneWrite scopes alive
    bool writePending = false;  // the record changed under them
    std::string text;   // reused between saves, so a save allocates nothing once warm
    std::string bytes;
};

SaveState& State() {
    static SaveState state;
    return state;
}

bool IsBlank(const std::string& text) {
    // An empty text counts as blank. The character is taken as unsigned because isspace is
    // undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void SaveSystem::EnsureStarted() {
    SaveState& s = State();
    if (s.started) return;
    // Set before Load, which calls EnsureStarted itself and would otherwise recurse without end.
    s.started = true;
    s.path = Storage::DataFolder() / SAVE_FILE_NAME;
    // Removing leftovers changes the disk, so a read-only run skips it.
    if (!s.readOnly) Storage::RemoveStaleTemporaries(s.path);
    // Load dereferences the record, so it has to exist by then.
    s.progress.emplace();
    Load();
}

ProgressData& SaveSystem::progress() {
    EnsureStarted();
    return *State().progress;
}

const fs::path& SaveSystem::path() {
    EnsureStarted();
    return State().path;
}

// These three do not start the system; before first use they answer empty values.
const std::string& SaveSystem::lastLoadFault() { return State().lastFault; }
const std::string& SaveSystem::unsavedReason() { return State().writeFault; }
const fs::path& SaveSystem::lastSetAside() { return State().lastSetAside; }

// Load and Import both call this on the scratch record, before it becomes the current one.
void SaveSystem::Repair(ProgressData& record) {
    // Missing award and skin lists already read as empty lists; only a blank skin needs a value.
    if (IsBlank(record.currentSkin)) record.currentSkin = "Default";
}

void SaveSystem::SetFileAside(const std::string& fault, bool firstLoad) {
    SaveState& s = State();
    s.lastFault = fault;
    // Stored before the rename and cleared again if that fails, so a path here means the file was
    // moved. The fault text stays in either case.
    s.lastSetAside = FreeAsidePath(s.path);
    std::error_code ec;
    fs::rename(s.path, s.lastSetAside, ec);
    const std::string goingOn = firstLoad ? "a fresh record is used" : "the progress in memory is kept";
    if (ec) {
        Log::Error(LOG_CATEGORY, "the save file " + s.path.string() + " cannot be read (" + fault +
                                     ") nor moved aside (" + ec.message() + "); " + goingOn);
        s.lastSetAside.clear();
        return;
    }
    Log::Error(LOG_CATEGORY, "the save file " + s.path.string() + " cannot be read (" + fault + "); it was kept as " +
                                 s.lastSetAside.string() + " and " + goingOn);
}

ProgressData& SaveSystem::Load() {
    EnsureStarted();
    SaveState& s = State();
    s.lastFault.clear();
    s.lastSetAside.clear();
    ProgressData& current = *s.progress;
    const bool firstLoad = s.firstLoad;
    s.firstLoad = false;
    using Fault = Storage::FileRead::Fault;
    Storage::FileRead file = Storage::Read(s.path);
    // No file is the normal state of a new player, so it leaves no fault and the record stays as
    // built.
    if (file.fault == Fault::Missing) return current;
    if (file.fault == Fault::NoAccess || file.fault == Fault::Failed) {
        // Nothing is known about what it holds, so it is neither moved nor written over.
        s.lastFault = file.reason;
        s.holdWrites = true;
        Log::Error(LOG_CATEGORY, "the save file " + s.path.string() + ": " + file.reason +
                                     "; it is left as it is and progress is not saved until it can be read");
        return current;
    }
    // The file could be opened this time, so a hold from an earlier load ends.
    s.holdWrites = false;
    std::string fault;
    std::string_view text;
    // Reading can stop halfway with some fields set, so it works on a separate record. That one is
    // built over the same catalogue, and keys absent from the file keep its fresh values.
    ProgressData read(current.universe());
    // A read without bytes for some other cause goes the same way as content that cannot be
    // decoded. In the next branch text points into file.bytes, so file has to outlive the JSON
    // read.
    if (!file.bytes) {
        fault = file.reason;
    } else if (SaveFileFormat::Decode(*file.bytes, text, fault) && ProgressJson::Read(text, read, fault)) {
        Repair(read);
        // Assigned into the existing object, so references from progress() stay valid; pointers to
        // single stage records, such as those from Find, do not.
        current = std::move(read);
    }
    if (fault.empty()) return current;
    if (s.readOnly) {
        s.lastFault = fault;
        Log::Error(LOG_CATEGORY, "the save file " + s.path.string() + " cannot be read (" + fault + ")");
    } else {
        SetFileAside(fault, firstLoad);
    }
    return current;
}

bool SaveSystem::Save() {
    EnsureStarted();
    SaveState& s = State();
    // Checked before the refusals below, so under a OneWrite even a read-only save answers true,
    // and its failure shows only in unsavedReason() after the last scope ends.
    if (s.writeHolds > 0) {
        s.writePending = true;
        return true;
    }
    if (s.readOnly || s.holdWrites) {
        Log::Error(LOG_CATEGORY, "the save file " + s.path.string() +
                                     (s.readOnly ? " is open for reading only" : " could not be read") + "; not written");
        s.writeFault = s.readOnly ? "the save is open for reading only" : "the save file cannot be read";
        return false;
    }
    // Both buffers live in the state and keep their capacity from one save to the next.
    ProgressJson::WriteInto(*s.progress, s.text);
    SaveFileFormat::EncodeInto(s.text, s.bytes);
    // Each save writes the whole record, so the first one that succeeds after a failure catches up.
    std::error_code error;
    if (!Storage::WriteAtomic(s.path, s.bytes, error)) {
        s.writeFault = Storage::WriteFaultText(error);
        return false;
    }
    s.writeFault.clear();
    return true;
}

SaveSystem::OneWrite::OneWrite() { ++State().writeHolds; }

SaveSystem::OneWrite::~OneWrite() {
    SaveState& s = State();
    // The count drops before Save runs, or Save would only mark the record pending again. With two
    // nested scopes the inner end goes from 2 to 1 and returns; the outer reaches 0 and writes
    // once, if anything asked for a save.
    if (--s.writeHolds > 0 || !s.writePending) return;
    s.writePending = false;
    // A destructor cannot hand back the result, so a failed write is seen through unsavedReason().
    Save();
}

void SaveSystem::UpdateBest(int world, int level, Rank rank) {
    LevelData result;
    result.world = world;
    result.level = level;
    result.rank = rank;
    // No comparison is needed here: the merge in AddLevelData keeps a better stored rank. The file
    // is written either way.
    progress().AddLevelData(result, true);
    Save();
}

void SaveSystem::UnlockLevel(int world, int level) {
    ProgressData& record = progress();
    if (LevelData* stored = record.Find(world, level)) {
        // An unlocked stage returns early, which spares a write of the whole file.
        if (stored->unlocked) return;
        stored->unlocked = true;
        record.AddLevelData(*stored, false);
    } else {
        // The pair has no record, so GetCurrent gives a detached one; changing it has no effect on
        // the list until AddLevelData takes it in.
        LevelData stage = record.GetCurrent(world, level);
        stage.unlocked = true;
        record.AddLevelData(stage, false);
    }
    Save();
}

LevelData SaveSystem::GetCurrent(int world, int level) { return progress().GetCurrent(world, level); }

void SaveSystem::UpdateUIEvents() { Save(); }

void SaveSystem::UpdateUIEvents(const std::vector<WorldUIEvent>& queue) {
    ProgressData& record = progress();
    // The caller may pass the record's own list, already changed in place; then only the write is
    // left to do.
    if (&queue != &record.uiEvents) record.uiEvents = queue;
    Save();
}

// Does not look for an equal entry, so a caller that wants one notification at most asks
// HasUIEvent first.
void SaveSystem::AddUIEvent(int world, WorldUIEvent::NotificationType type) {
    progress().uiEvents.emplace_back(world, type);
    Save();
}

bool SaveSystem::HasUIEvent(int world, WorldUIEvent::NotificationType type) {
    const std::vector<WorldUIEvent>& queue = progress().uiEvents;
    return std::any_of(queue.begin(), queue.end(), [&](const WorldUIEvent& e) { return e.world == world && e.notification == type; });
}

void SaveSystem::ResetSave() {
    // Without a start the optional record could still be empty, and assigning through it would be
    // undefined.
    EnsureStarted();
    *State().progress = ProgressData();
    Save();
}

void SaveSystem::PrintProgress() {
    progress().PrintWorldData();
    progress().PrintUIEvents();
}

ResultsReport SaveSystem::CheckEnding() {
    // The record's own GetReport is not const and may change it, hence the save after it.
    // SaveSystem::GetReport only counts.
    ResultsReport report = progress().GetReport();
    Save();
    return report;
}

// Only the flag of the ending now held counts: with AllStagesGold and hasDisplayedAllStagesGold
// still false the answer is to show it, whatever the other two flags say.
EndingStatus SaveSystem::GetEndingResult() {
    const ProgressData& p = progress();
    bool mustShow = false;
    switch (p.ending) {
        case EndingResult::AllStages: mustShow = !p.hasDisplayedAllStagesPlayed; break;
        case EndingResult::AllStagesRanked: mustShow = !p.hasDisplayedAllStagesRanked; break;
        case EndingResult::AllStagesGold: mustShow = !p.hasDisplayedAllStagesGold; break;
        case EndingResult::None: break;
    }
    return {p.ending, mustShow};
}

void SaveSystem::UpdateAchievements() {
    progress().UpdateAchievements();
    Save();
}

void SaveSystem::SaveDisplayAchievements() {
    progress().UpdateDisplayAchivements();
    Save();
}

void SaveSystem::SaveAwards(const std::vector<Award>& awards) {
    ProgressData& record = progress();
    if (&awards != &record.awards) record.awards = awards;
    Save();
}

// Changes made through this reference reach the file only with a later Save; GetSkinBag works the
// same way.
std::vector<Award>& SaveSystem::GetAwards() { return progress().awards; }

ResultsReport SaveSystem::GetReport() {
    ResultsReport report;
    const std::vector<LevelData>& stages = progress().levelsData;
    // The flags start true and one failing stage turns them off, so an empty list leaves all three
    // true. Stages with Gold, Bronze and no rank give one Gold, one Vinyl, one without rank and
    // two not Gold, with both rank flags false. Ending and MustPlayEnding keep their defaults
    // here.
    report.AllStages1to6Ranked = report.AllStages1to6Gold = report.AllPlayed = true;
    for (const LevelData& s : stages) {
        report.AllStages1to6Ranked = report.AllStages1to6Ranked && s.rank != Rank::None;
        report.AllStages1to6Gold = report.AllStages1to6Gold && s.rank == Rank::Gold;
        report.AllPlayed = report.AllPlayed && s.played;
        report.TotalStagesWithoutRank += s.rank == Rank::None;
        report.TotalStagesPlayed += s.played;
        report.TotalStagesGold += s.rank == Rank::Gold;
        report.TotalStagesSilver += s.rank == Rank::Silver;
        report.TotalStagesVinyl += s.rank == Rank::Bronze;
        report.TotalStagesNotGold += s.rank != Rank::Gold;
    }
    return report;
}

// Does not save; whatever it changes in the record is written by the next Save.
void SaveSystem::CheckStage91BeforeRebalancing() { progress().CheckStage91BeforeRebalancing(); }

void SaveSystem::SaveSkinBag(const std::vector<SkinBagItem>& bag) {
    std::vector<std::string>& skins = progress().unlockedSkins;
    for (const SkinBagItem& item : bag)
        if (item.unlocked) skins.push_back(item.Id);
    Save();
}

std::vector<std::string>& SaveSystem::GetSkinBag() { return progress().unlockedSkins; }
std::string SaveSystem::GetCurrentSkinId() { return progress().currentSkin; }

void SaveSystem::SetCurrentSkinId(const std::string& skinId) {
    progress().currentSkin = skinId;
    Save();
}

SaveSystem::ImportResult SaveSystem::Import(std::string_view jsonText, std::string& error) {
    ProgressData& current = progress();
    ProgressData read(current.universe());
    // Both refusals come before the move below, so a refused text leaves the record and the file
    // untouched.
    if (!ProgressJson::Read(jsonText, read, error)) return ImportResult::NotARecord;
    // An object without a stage list would quietly replace the player's progress by a fresh record.
    if (!ProgressJson::HasStageList(jsonText)) {
        error = "it has no \"levelsData\" list";
        return ImportResult::NotARecord;
    }
    Repair(read);
    current = std::move(read);
    // The imported record is already in memory here, so NotWritten means that only the file is
    // behind. Under a OneWrite the answer is Imported before anything is on disk.
    if (!Save()) {
        error = "the save file " + State().path.string() + " could not be written";
        return ImportResult::NotWritten;
    }
    return ImportResult::Imported;
}

std::string SaveSystem::ProgressText() { return ProgressJson::Write(progress()); }

// Only sets the flag. The first load already consults it, so setting it later cannot undo a file
// that was moved aside.
void SaveSystem::SetReadOnly(bool readOnly) { State().readOnly = readOnly; }

// Destroys the record, so earlier references to it dangle, and the next use loads from disk again.
// No OneWrite may be alive, since its end would take the cleared count below zero.
void SaveSystem::ResetForTests() { State() = SaveState(); }

}  // namespace pobbin
