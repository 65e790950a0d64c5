#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "progress/ProgressData.hpp"

namespace pobbin {

// One item of the skin bag as the save needs it.
struct SkinBagItem {
    std::string Id;
    bool unlocked = false;
};

// The player's progress for the whole run, written through to the save file on every change.
// Comes to life on first use: the record is built over the catalogue and the file loaded over it.
class SaveSystem {
public:
    static ProgressData& progress();
    // The data folder followed by "p.zud".
    static const std::filesystem::path& path();

    // Replaces the record by the file's, when there is a file. A file that was read and found
    // unreadable is moved aside (never deleted) and the record in memory is kept; one that cannot be
    // opened at all (no permission) is left alone and held from being written over. Does not write.
    static ProgressData& Load();
    // Returns false (the failure is logged) when the file could not be written. Under a OneWrite it
    // only marks the record changed and answers true: the write comes when the last one ends.
    static bool Save();

    // While one lives, every change to the record is written once, when the last of them ends: the
    // end of a stage changes the unlocks, the best, the queue, the awards and the skins together.
    class OneWrite {
    public:
        OneWrite();
        ~OneWrite();
        OneWrite(const OneWrite&) = delete;
        OneWrite& operator=(const OneWrite&) = delete;
    };

    static void UpdateBest(int world, int level, Rank rank);
    static void UnlockLevel(int world, int level);
    static LevelData GetCurrent(int world, int level);
    // The record's own list is the queue; the overload takes a queue kept elsewhere.
    static void UpdateUIEvents();
    static void UpdateUIEvents(const std::vector<WorldUIEvent>& queue);
    // Queues a menu notification (the record's own list) and saves the queue.
    static void AddUIEvent(int world, WorldUIEvent::NotificationType type);
    static bool HasUIEvent(int world, WorldUIEvent::NotificationType type);
    // A fresh record, saved. The skins the player earned are the skin bag's to lock again.
    static void ResetSave();
    static void PrintProgress();
    static ResultsReport CheckEnding();
    static EndingStatus GetEndingResult();
    static void UpdateAchievements();
    static void SaveDisplayAchievements();
    static void SaveAwards(const std::vector<Award>& awards);
    static std::vector<Award>& GetAwards();
    static ResultsReport GetReport();
    static void CheckStage91BeforeRebalancing();
    static void SaveSkinBag(const std::vector<SkinBagItem>& bag);
    static std::vector<std::string>& GetSkinBag();
    static std::string GetCurrentSkinId();
    static void SetCurrentSkinId(const std::string& skinId);

    enum class ImportResult { Imported, NotARecord, NotWritten };
    // Replaces the record by one read from JSON text, with the repairs of a load, and saves it.
    // Refuses (and changes nothing) a text that is not a progress record.
    static ImportResult Import(std::string_view jsonText, std::string& error);
    // The record's JSON text as it would be saved.
    static std::string ProgressText();

    // Why the last load could not use the file, or empty; the file was moved to `lastSetAside`
    // (empty when it was left where it is).
    static const std::string& lastLoadFault();
    // Why the progress in memory is not on disk ("the disk is full"), or empty when the last save was written.
    static const std::string& unsavedReason();
    static const std::filesystem::path& lastSetAside();

    // For a tool that only shows the save: the file is never moved aside nor written. Before first use.
    static void SetReadOnly(bool readOnly);

    static void ResetForTests();

private:
    static void EnsureStarted();
    static void Repair(ProgressData& record);
    static void SetFileAside(const std::string& fault, bool firstLoad);
};

}  // namespace pobbin
