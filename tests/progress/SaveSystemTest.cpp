/*
 * Checks the process-wide progress record from first launch to reset: how results, unlocks,
 * endings, awards and skins change it, when it is written, and how a file is read back. The record
 * is created or loaded on first use, so tests prepare the file and the catalogue before that and
 * call Restart to make the next use read from disk. A file with bad contents is set aside and
 * replaced by a fresh record, while one that cannot be opened blocks saving. Several tests check
 * that no file appears, because some calls must change only memory.
 */
#include "progress/SaveSystem.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ProgressTestSupport.hpp"
#include "progress/ProgressJson.hpp"
#include "progress/SaveFileFormat.hpp"

namespace pobbin {
namespace {

using testing::FileBytes;
using testing::ProgressTest;
namespace fs = std::filesystem;

// The unnamed stream is flushed and closed when the statement ends, so the file is complete when
// the function returns.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The JSON text held by the save file on disk.
std::string SavedText(const fs::path& path) {
    // Decode hands back a view and not a string, so the bytes are held in a local while it is in
    // use and the result is copied before they go.
    const std::string bytes = FileBytes(path);
    std::string_view text;
    std::string error;
    EXPECT_TRUE(SaveFileFormat::Decode(bytes, text, error)) << error;
    return std::string(text);
}

// The folder is listed in no fixed order, so callers count the files or expect exactly one.
std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("p.zud.unreadable-", 0) == 0) found.push_back(entry.path());
    return found;
}

TEST_F(ProgressTest, AFirstLaunchHasOneLockedRecordPerStageAndNoFile) {
    const std::vector<LevelData>& stages = SaveSystem::progress().levelsData;
    ASSERT_EQ(stages.size(), 6u);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // With two worlds of three stages, index 4 is world 4 / 3 + 1 = 2 and level 4 % 3 + 1 = 2.
        // Only the very first stage starts unlocked.
        EXPECT_EQ(stages[i], (LevelData{static_cast<int>(i / 3) + 1, static_cast<int>(i % 3) + 1, Rank::None, i == 0, false}));
    }
    EXPECT_EQ(SaveSystem::path(), SavePath());
    // Reading the record must not create the file; that waits for the first save.
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(SaveSystem::lastLoadFault().empty());
}

TEST_F(ProgressTest, ANewRecordIsWrittenWithItsKeysInFieldOrder) {
    UseCatalogue({1});
    // The whole text is compared, so a key that is renamed, moved or added fails here. One stage
    // keeps it short.
    EXPECT_EQ(ProgressJson::Write(SaveSystem::progress()),
              "{\"levelsData\":[{\"world\":1,\"level\":1,\"rank\":0,\"unlocked\":true,\"played\":false}],"
              "\"worldsData\":{\"unlockedWorlds\":[]},\"uiEvents\":[],\"stats\":{\"jumps\":0,\"restarts\":0},"
              "\"allStagesPlayedAchieved\":false,\"allStagesRankedAchieved\":false,\"allStagesGoldAchieved\":false,"
              "\"hasDisplayedAllStagesPlayed\":false,\"hasDisplayedAllStagesRanked\":false,"
              "\"hasDisplayedAllStagesGold\":false,\"checkStage91GoldBR\":false,\"stage91GoldBR\":false,"
              "\"awards\":[],\"ending\":0,\"endingPlayed\":false,\"unlockedSkins\":[],\"currentSkin\":\"Default\"}");
}

TEST_F(ProgressTest, NotificationsAndAwardsAreWrittenAsSmallObjects) {
    UseCatalogue({});
    // Only the identity of these pointers is used; nothing here reads what they point to.
    const ScriptableAward* first = reinterpret_cast<const ScriptableAward*>(0x10);
    const ScriptableAward* second = reinterpret_cast<const ScriptableAward*>(0x20);
    SaveSystem::UpdateUIEvents({{2, WorldUIEvent::NotificationType::Unlock}, {0, WorldUIEvent::NotificationType::Result}});
    // References are numbered in the order they are first met: second comes first and gets 1,
    // first gets 2, and the repeat of second gets 1 again.
    SaveSystem::SaveAwards({{second, true}, {first, false}, {second, false}});
    const std::string text = SavedText(SavePath());
    EXPECT_NE(text.find("\"uiEvents\":[{\"world\":2,\"notification\":1},{\"world\":0,\"notification\":2}]"),
              std::string::npos) << text;
    EXPECT_NE(text.find("\"awards\":[{\"info\":1,\"acquired\":true},{\"info\":2,\"acquired\":false},"
                        "{\"info\":1,\"acquired\":false}]"),
              std::string::npos) << text;
    Restart();
    // The list keeps its length and its acquired flags after a restart even though the references
    // are gone.
    ASSERT_EQ(SaveSystem::GetAwards().size(), 3u);
    EXPECT_EQ(SaveSystem::GetAwards()[0].info, nullptr);  // references do not outlive the run
    EXPECT_TRUE(SaveSystem::GetAwards()[0].acquired);
    EXPECT_EQ(SaveSystem::progress().uiEvents.size(), 2u);
    EXPECT_EQ(SaveSystem::progress().uiEvents[1], (WorldUIEvent{0, WorldUIEvent::NotificationType::Result}));
}

TEST_F(ProgressTest, TheMergeRuleKeepsTheBetterRankAndNeverAddsASecondRecord) {
    struct Case {
        Rank stored;
        bool storedPlayed;
        Rank incoming;
        bool played;
        Rank rank;
    };
    // The last row shows that rank and played follow different rules: the rank rises from None to
    // Bronze, while played falls from true to false because the latest call decides it.
    const Case cases[] = {
        {Rank::Gold, false, Rank::Silver, true, Rank::Gold},   {Rank::Silver, false, Rank::Gold, true, Rank::Gold},
        {Rank::Bronze, true, Rank::Bronze, true, Rank::Bronze}, {Rank::Gold, true, Rank::None, false, Rank::Gold},
        {Rank::None, true, Rank::Bronze, false, Rank::Bronze},
    };
    for (const Case& c : cases) {
        // Without a catalogue the record starts with no stages, so the one pushed next is the only
        // one.
        ProgressData record(nullptr);
        record.levelsData.push_back({1, 2, c.stored, false, c.storedPlayed});
        // The incoming record carries the opposite played flag, so the result shows that the
        // second argument wins. It also arrives unlocked, yet the stored stage must stay locked.
        record.AddLevelData({1, 2, c.incoming, true, !c.played}, c.played);
        ASSERT_EQ(record.levelsData.size(), 1u);
        EXPECT_EQ(record.levelsData[0], (LevelData{1, 2, c.rank, false, c.played}));
    }
    ProgressData record(nullptr);
    // With no stage to merge into, the record is appended: unlocked comes from the incoming
    // record, but played again comes from the argument.
    record.AddLevelData({4, 1, Rank::Silver, true, false}, true);
    EXPECT_EQ(record.levelsData.back(), (LevelData{4, 1, Rank::Silver, true, true}));
}

TEST_F(ProgressTest, FinishingAStageKeepsTheBestRankAndMarksItPlayed) {
    SaveSystem::UpdateBest(1, 2, Rank::Gold);
    SaveSystem::UpdateBest(1, 2, Rank::Silver);
    // Playing a stage does not unlock it: the flag stays false through both results.
    EXPECT_EQ(SaveSystem::GetCurrent(1, 2), (LevelData{1, 2, Rank::Gold, false, true}));
    SaveSystem::UpdateBest(5, 5, Rank::Bronze);  // a stage with no record: played, not unlocked
    EXPECT_EQ(SaveSystem::progress().levelsData.back(), (LevelData{5, 5, Rank::Bronze, false, true}));
    Restart();
    EXPECT_EQ(SaveSystem::GetCurrent(1, 2), (LevelData{1, 2, Rank::Gold, false, true}));
    // Asking about an unknown stage gives a blank record for it that is not stored.
    EXPECT_EQ(SaveSystem::GetCurrent(9, 9), (LevelData{9, 9, Rank::None, false, false}));
    // Six stages come from the catalogue and the seventh is the one added for world 5.
    EXPECT_EQ(SaveSystem::progress().levelsData.size(), 7u);  // the detached answer was not added
}

TEST_F(ProgressTest, UnlockingWritesOnlyWhenItChangesSomething) {
    SaveSystem::UnlockLevel(1, 1);  // already unlocked
    EXPECT_FALSE(fs::exists(SavePath()));

    SaveSystem::UpdateBest(1, 2, Rank::Silver);
    SaveSystem::UnlockLevel(1, 2);
    // Unlocking keeps the Silver but turns played back to false, although the result just recorded
    // had set it.
    EXPECT_EQ(SaveSystem::GetCurrent(1, 2), (LevelData{1, 2, Rank::Silver, true, false}));
    SaveSystem::UnlockLevel(3, 1);
    EXPECT_EQ(SaveSystem::progress().levelsData.back(), (LevelData{3, 1, Rank::None, true, false}));

    const std::string written = FileBytes(SavePath());
    // Removing the file makes a write visible: if unlocking the same stage again saved anything,
    // the file would be back.
    fs::remove(SavePath());
    SaveSystem::UnlockLevel(3, 1);
    EXPECT_FALSE(fs::exists(SavePath()));
    // The restart drops the record in memory, and the file is put back before the next use, which
    // is what loads it.
    Restart();
    WriteFile(SavePath(), written);
    EXPECT_EQ(SaveSystem::GetCurrent(3, 1), (LevelData{3, 1, Rank::None, true, false}));
}

TEST_F(ProgressTest, TheEndingFollowsTheStageRecords) {
    struct Case {
        std::vector<std::pair<Rank, bool>> stages;  // rank, played
        EndingResult ending;
        bool played, ranked, gold;
    };
    using P = std::pair<Rank, bool>;
    // The strongest ending wins: all Gold, then all ranked, then all played. One stage that is
    // neither ranked nor played is enough to give None.
    const Case cases[] = {
        {{P{Rank::Gold, true}, P{Rank::Gold, true}, P{Rank::Gold, true}}, EndingResult::AllStagesGold, true, true, true},
        {{P{Rank::Gold, true}, P{Rank::Bronze, true}, P{Rank::Gold, true}}, EndingResult::AllStagesRanked, true, true, false},
        {{P{Rank::Gold, true}, P{Rank::None, true}, P{Rank::Gold, true}}, EndingResult::AllStages, true, false, false},
        {{P{Rank::Gold, true}, P{Rank::None, false}, P{Rank::Gold, true}}, EndingResult::None, false, false, false},
        {{}, EndingResult::AllStagesGold, true, true, true},  // an empty list counts as all
    };
    for (const Case& c : cases) {
        Restart();
        UseCatalogue({});
        ProgressData& p = SaveSystem::progress();
        // From the second round on, the save left by the round before has just been loaded.
        // Assigning through the reference empties the system's own record, so only this case's
        // stages count.
        p = ProgressData(nullptr);
        for (std::size_t i = 0; i < c.stages.size(); ++i)
            p.levelsData.push_back({1, static_cast<int>(i) + 1, c.stages[i].first, true, c.stages[i].second});
        const ResultsReport report = SaveSystem::CheckEnding();
        EXPECT_EQ(report.Ending, c.ending);
        // Any ending other than None asks to be played the first time it is found.
        EXPECT_EQ(report.MustPlayEnding, c.ending != EndingResult::None);
        EXPECT_EQ(p.ending, c.ending);
        EXPECT_EQ(p.allStagesPlayedAchieved, c.played);
        EXPECT_EQ(p.allStagesRankedAchieved, c.ranked);
        EXPECT_EQ(p.allStagesGoldAchieved, c.gold);
        EXPECT_EQ(SaveSystem::GetEndingResult(), (EndingStatus{c.ending, c.ending != EndingResult::None}));
        // Recording that the achievements were shown clears the request to play the ending but
        // leaves the ending itself in place.
        SaveSystem::SaveDisplayAchievements();
        EXPECT_EQ(SaveSystem::GetEndingResult(), (EndingStatus{c.ending, false}));
        EXPECT_EQ(p.hasDisplayedAllStagesPlayed, c.played);
        EXPECT_EQ(p.hasDisplayedAllStagesRanked, c.ranked);
        EXPECT_EQ(p.hasDisplayedAllStagesGold, c.gold);
        // Dropping the record in memory makes the next line read the ending from disk.
        Restart();
        EXPECT_EQ(SaveSystem::progress().ending, c.ending);  // it reached the file
    }
}

TEST_F(ProgressTest, AchievedFlagsAreNeverClearedByAWorseEnding) {
    ProgressData& p = SaveSystem::progress();
    // Rebuilds each stage in place with its own numbers, so the first check raises all three flags
    // at once.
    for (LevelData& s : p.levelsData) s = {s.world, s.level, Rank::Gold, true, true};
    SaveSystem::CheckEnding();
    // Taking rank and played from one stage brings the current ending down to None, while the
    // flags keep what was once achieved.
    p.levelsData[0].rank = Rank::None;
    p.levelsData[0].played = false;
    const ResultsReport report = SaveSystem::CheckEnding();
    EXPECT_EQ(report.Ending, EndingResult::None);
    EXPECT_TRUE(p.allStagesGoldAchieved && p.allStagesRankedAchieved && p.allStagesPlayedAchieved);
    // The text is compared exactly, including its capitals and the space at its end. The count of
    // 1 is the stage just stripped of its rank.
    EXPECT_EQ(report.ToString(), "Ranked False - Gold False - AllPLayed False - Ending None - StagesWithoutRank 1 ");
}

TEST_F(ProgressTest, StatisticsCountWithoutTouchingTheRecord) {
    ProgressData& p = SaveSystem::progress();
    // One rank for each of the six stages: two Gold, one Silver, one Bronze and two None. Played
    // is set only where there is a rank.
    const Rank ranks[] = {Rank::Gold, Rank::Gold, Rank::Silver, Rank::Bronze, Rank::None, Rank::None};
    for (std::size_t i = 0; i < p.levelsData.size(); ++i) {
        p.levelsData[i].rank = ranks[i];
        p.levelsData[i].played = ranks[i] != Rank::None;
    }
    const ResultsReport r = SaveSystem::GetReport();
    EXPECT_FALSE(r.AllStages1to6Ranked || r.AllStages1to6Gold || r.AllPlayed || r.MustPlayEnding);
    EXPECT_EQ(r.Ending, EndingResult::None);
    EXPECT_EQ(r.TotalStagesWithoutRank, 2);
    EXPECT_EQ(r.TotalStagesPlayed, 4);
    EXPECT_EQ(r.TotalStagesGold, 2);
    EXPECT_EQ(r.TotalStagesSilver, 1);
    // The vinyl total counts the Bronze stage.
    EXPECT_EQ(r.TotalStagesVinyl, 1);
    // Stages without a rank count here too: one Silver, one Bronze and two None make 4.
    EXPECT_EQ(r.TotalStagesNotGold, 4);
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(ProgressTest, TheStage91CheckRunsOnceAndWaitsForTheNextSave) {
    SaveSystem::CheckStage91BeforeRebalancing();
    // The check marks itself as done even when it finds nothing, and that mark stays in memory
    // until something else saves.
    EXPECT_TRUE(SaveSystem::progress().checkStage91GoldBR);
    EXPECT_FALSE(SaveSystem::progress().stage91GoldBR);
    EXPECT_FALSE(fs::exists(SavePath()));
    // This save also carries the mark to disk. Gold on this stage comes too late for the second
    // check, which does nothing once the mark is set.
    SaveSystem::UpdateBest(1, 3, Rank::Gold);
    SaveSystem::CheckStage91BeforeRebalancing();
    EXPECT_FALSE(SaveSystem::progress().stage91GoldBR);

    Restart();
    // The mark came back from the file, so it has to be cleared by hand before the check looks
    // again and finds the Gold.
    SaveSystem::progress().checkStage91GoldBR = false;
    SaveSystem::CheckStage91BeforeRebalancing();
    EXPECT_TRUE(SaveSystem::progress().stage91GoldBR);
}

TEST_F(ProgressTest, LoadRepairsAndSkipsWhatOlderFilesLack) {
    // Unknown keys are passed over, and a blank or null skin id becomes Default. A null list reads
    // as empty. The last text has no skin key at all and still ends with Default.
    const std::string texts[] = {
        "{\"currentSkin\":\"\",\"unknownKey\":[1,2]}",
        "{\"currentSkin\":\"   \"}",
        "{\"currentSkin\":null,\"awards\":null,\"unlockedSkins\":null}",
        "{\"levelsData\":[{\"world\":2,\"level\":3,\"rank\":2}]}",
    };
    for (const std::string& text : texts) {
        Restart();
        WriteFile(SavePath(), SaveFileFormat::Encode(text));
        ProgressData& p = SaveSystem::progress();
        EXPECT_TRUE(SaveSystem::lastLoadFault().empty()) << text << ": " << SaveSystem::lastLoadFault();
        EXPECT_EQ(p.currentSkin, "Default");
        EXPECT_TRUE(p.awards.empty());
        EXPECT_TRUE(p.unlockedSkins.empty());
    }
    // A present list is taken whole; absent fields of a stage record read as zero.
    EXPECT_EQ(SaveSystem::progress().levelsData, (std::vector<LevelData>{{2, 3, Rank::Silver, false, false}}));
    Restart();
    WriteFile(SavePath(), SaveFileFormat::Encode("{\"ending\":2}"));
    EXPECT_EQ(SaveSystem::progress().levelsData.size(), 6u);  // an absent key keeps the new record's value
    EXPECT_EQ(SaveSystem::progress().ending, EndingResult::AllStagesRanked);
}

TEST_F(ProgressTest, AnUnreadableFileIsKeptAsideAndAFreshRecordUsed) {
    const std::string good = SaveFileFormat::Encode("{\"levelsData\":[]}");
    // The cases go from the outside in: the container, then the JSON, then the kinds and ranges of
    // single values. 4294967296 is 2 to the power 32, one more than 32 bits can hold, and must be
    // refused and not wrapped to 0.
    const std::string cases[] = {
        good.substr(0, good.size() - 1),                                   // truncated
        "PK\x03\x04 not a save at all",                                    // not a stream
        good.substr(0, 17) + "\x0A\x0B",                                   // the root is not a string
        SaveFileFormat::Encode("{\"levelsData\":["),                       // not JSON
        SaveFileFormat::Encode("[1,2,3]"),                                 // not an object
        SaveFileFormat::Encode("{\"levelsData\":5}"),                      // wrong kinds of value
        SaveFileFormat::Encode("{\"levelsData\":[{\"rank\":\"Gold\"}]}"),
        SaveFileFormat::Encode("{\"levelsData\":[{\"rank\":9}]}"),
        SaveFileFormat::Encode("{\"levelsData\":[{\"world\":4294967296}]}"),
        SaveFileFormat::Encode("{\"currentSkin\":3}"),
        SaveFileFormat::Encode("{\"stats\":{\"jumps\":true}}"),
        SaveFileFormat::Encode("{\"uiEvents\":[{\"notification\":3}]}"),
        SaveFileFormat::Encode("{\"unlockedSkins\":[\"a\",1]}"),
        SaveFileFormat::Encode("{\"ending\":1.5}"),
        SaveFileFormat::Encode("{\"currentSkin\":\"\xC3\x28\"}"),     // invalid UTF-8
    };
    // Built from the same catalogue, this is what a player without a save would get; each bad file
    // must lead to exactly these stages.
    const ProgressData fresh(WorldDataScriptableObject::GetWorldData());
    for (const std::string& bytes : cases) {
        Restart();
        // Files set aside by the round before are removed and the log is cleared, so the count of
        // one and the message below belong to this case.
        for (const fs::path& old : SetAsideFiles(folder)) fs::remove(old);
        Log::Clear();
        WriteFile(SavePath(), bytes);
        const ProgressData& p = SaveSystem::progress();
        EXPECT_EQ(p.levelsData, fresh.levelsData);
        EXPECT_FALSE(SaveSystem::lastLoadFault().empty());
        EXPECT_FALSE(fs::exists(SavePath()));
        const std::vector<fs::path> aside = SetAsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0], SaveSystem::lastSetAside());
        // The file is moved without change, so whatever it holds can still be recovered.
        EXPECT_EQ(FileBytes(aside[0]), bytes);
        EXPECT_TRUE(Log::Contains("cannot be read (" + SaveSystem::lastLoadFault() + "); it was kept as " +
                                  aside[0].string() + " and a fresh record is used"));
        // With the bad file out of the way saving is allowed again, and the new file must load
        // without a fault.
        ASSERT_TRUE(SaveSystem::Save());
        Restart();
        EXPECT_TRUE(SaveSystem::progress().levelsData == fresh.levelsData && SaveSystem::lastLoadFault().empty());
    }
}

TEST_F(ProgressTest, ALaterUnreadableFileKeepsTheProgressInMemory) {
    // The record has to be in memory before the file goes bad. Here a failed load has something
    // better to keep than a fresh record, unlike on first use.
    SaveSystem::UpdateBest(1, 1, Rank::Gold);
    WriteFile(SavePath(), "garbage");
    SaveSystem::Load();
    EXPECT_EQ(SaveSystem::GetCurrent(1, 1).rank, Rank::Gold);
    EXPECT_TRUE(Log::Contains("the progress in memory is kept"));
    ASSERT_EQ(SetAsideFiles(folder).size(), 1u);
    WriteFile(SavePath(), "garbage again");
    SaveSystem::Load();
    EXPECT_EQ(SetAsideFiles(folder).size(), 2u);  // a second one never replaces the first
}

TEST_F(ProgressTest, SkinsAreAppendedAsTheBagSaysAndResetKeepsDefault) {
    // Only entries marked true are appended, so Frog is left out. Nothing removes duplicates: the
    // second call adds Cat again, which gives three entries.
    SaveSystem::SaveSkinBag({{"Default", true}, {"Frog", false}, {"Cat", true}});
    SaveSystem::SaveSkinBag({{"Cat", true}});
    EXPECT_EQ(SaveSystem::GetSkinBag(), (std::vector<std::string>{"Default", "Cat", "Cat"}));
    SaveSystem::SetCurrentSkinId("Cat");
    Restart();
    EXPECT_EQ(SaveSystem::GetCurrentSkinId(), "Cat");
    EXPECT_EQ(SaveSystem::GetSkinBag().size(), 3u);

    SaveSystem::UpdateBest(1, 1, Rank::Gold);
    // The reset reaches the file as well, since the restart that follows would otherwise bring
    // back Cat and the Gold.
    SaveSystem::ResetSave();
    Restart();
    EXPECT_EQ(SaveSystem::GetCurrentSkinId(), "Default");
    EXPECT_TRUE(SaveSystem::GetSkinBag().empty());
    // A record made without arguments takes its stages from the current catalogue, as the reset
    // one does.
    EXPECT_EQ(SaveSystem::progress().levelsData, ProgressData().levelsData);
}

TEST_F(ProgressTest, DiagnosticTextsAreExact) {
    // The catalogue must be replaced before the record is first used, because the stage list is
    // built from it then.
    UseCatalogue({2});
    SaveSystem::UpdateBest(1, 2, Rank::Silver);
    SaveSystem::progress().uiEvents = {{2, WorldUIEvent::NotificationType::Unlock}, {0, WorldUIEvent::NotificationType::Result}};
    SaveSystem::PrintProgress();
    // The expected text spans several lines, so the heading, the order of the stages and the line
    // breaks are checked together.
    EXPECT_TRUE(Log::Contains("World data:\nworld: 1, level: 1, rank: None\nworld: 1, level: 2, rank: Silver"));
    EXPECT_TRUE(Log::Contains("UI Events:\nworld: 2, notification type: Unlock\nworld: 0, notification type: Result"));
}

TEST_F(ProgressTest, ImportRefusesTextsThatAreNotARecord) {
    SaveSystem::UpdateBest(1, 1, Rank::Gold);
    const std::string before = FileBytes(SavePath());
    // The fourth text is sound JSON with a valid skin but no stage list, which an import requires
    // although a save file may lack it.
    for (const char* text : {"", "[]", "{\"levelsData\":3}", "{\"currentSkin\":\"x\"}", "{\"levelsData\":[{\"rank\":-1}]}"}) {
        std::string error;
        EXPECT_EQ(SaveSystem::Import(text, error), SaveSystem::ImportResult::NotARecord) << text;
        EXPECT_FALSE(error.empty());
        // A refused import must leave both copies alone, so the file and the record in memory are
        // checked separately.
        EXPECT_EQ(FileBytes(SavePath()), before);
        EXPECT_EQ(SaveSystem::GetCurrent(1, 1).rank, Rank::Gold);
    }
    std::string error;
    // The import saves by itself, as the restart below shows. It replaces the stage list whole:
    // one stage remains although the catalogue has six, and the blank skin id is repaired on the
    // way.
    ASSERT_EQ(SaveSystem::Import("{\"levelsData\":[{\"world\":1,\"level\":1,\"rank\":1}],\"currentSkin\":\" \"}", error),
              SaveSystem::ImportResult::Imported);
    Restart();
    EXPECT_EQ(SaveSystem::progress().levelsData, (std::vector<LevelData>{{1, 1, Rank::Bronze, false, false}}));
    EXPECT_EQ(SaveSystem::GetCurrentSkinId(), "Default");
}

}  // namespace
}  // namespace pobbin

namespace pobbin {
namespace {

using testing::FileBytes;
using testing::ProgressTest;
namespace fs = std::filesystem;

// A save that cannot even be opened says nothing of what it holds: the game leaves it in place and
// writes nothing over it, rather than replacing the player's progress with a fresh record.
TEST_F(ProgressTest, ASaveThatCannotBeOpenedIsNeitherMovedNorWrittenOver) {
    fs::create_symlink(SavePath(), SavePath());  // a loop of links: opening it fails for anyone
    // First use tries to load the file. The fault is recorded, but unlike a file with bad contents
    // this one is not set aside.
    SaveSystem::progress();
    EXPECT_NE(SaveSystem::lastLoadFault().find("cannot be opened"), std::string::npos) << SaveSystem::lastLoadFault();
    EXPECT_TRUE(SaveSystem::lastSetAside().empty());
    // Saving is refused as long as the fault stands. The unlock below would normally write, since
    // that stage is still locked, and it must not write either.
    EXPECT_FALSE(SaveSystem::Save());
    SaveSystem::UnlockLevel(1, 2);
    // is_symlink looks at the link itself and does not follow it, which would fail on this loop.
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    // The link is the only entry, so neither a temporary file nor a set-aside one was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Writes killed midway leave "p.zud.tmp.<pid>"; the next start removes those of processes that are gone.
TEST_F(ProgressTest, UnfinishedWritesOfGoneProcessesAreRemovedAtStart) {
    pid_t child = fork();
    // _exit ends the child at once, so it does not go on to run the rest of the tests or the
    // parent's exit handlers.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child still holds its process id and would look alive to
    // the cleanup.
    waitpid(child, nullptr, 0);
    const fs::path stale = folder / ("p.zud.tmp." + std::to_string(child));
    // The parent of the test process serves as a running process that is not the test itself.
    const fs::path live = folder / ("p.zud.tmp." + std::to_string(getppid()));  // a writer still running
    const fs::path other = folder / "p.zud.tmp.notapid";
    for (const fs::path& p : {stale, live, other}) std::ofstream(p) << "half";
    // The cleanup happens on this first use, so the three files have to exist before it.
    SaveSystem::progress();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    // A name that does not end in a process id cannot be tied to a process that is gone, so it is
    // kept.
    EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace pobbin
