/*
 * Checks the text form of a progress record in both directions. Writing is compared with
 * nlohmann's compact dump of a document built by hand from the same record; reading is checked by
 * a round trip, by unknown keys that must be skipped, and by faults whose messages name the exact
 * place. Varied supplies the record for the writing and round-trip tests.
 */
#include "progress/ProgressJson.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressTestSupport.hpp"
#include "progress/ProgressData.hpp"

namespace pobbin {
namespace {

using ordered = nlohmann::ordered_json;

// A record that strains the writer: extreme and negative numbers, an award without info, quotes,
// control characters, multi-byte text and, in currentSkin, a byte sequence that is not valid
// UTF-8.
ProgressData Varied() {
    ProgressData p(nullptr);
    p.levelsData = {{1, 1, Rank::Gold, true, true}, {1, 2, Rank::Bronze, true, false}, {-7, 2147483647, Rank::None, false, true}};
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    p.worldsData.unlockedWorlds = {1, -2147483647 - 1};
    p.uiEvents = {{3, WorldUIEvent::NotificationType::Complete}, {0, WorldUIEvent::NotificationType::Result}};
    p.stats = {12, 3};
    p.allStagesRankedAchieved = p.hasDisplayedAllStagesGold = p.stage91GoldBR = true;
    p.awards = {{nullptr, true}};
    p.ending = EndingResult::AllStagesRanked;
    p.endingPlayed = true;
    p.unlockedSkins = {"Default", "quote\"back\\slash", "tab\tnew\nline\x01", "caf\xC3\xA9 \xF0\x9F\x90\xB8", "\x7F"};
    p.currentSkin = "bad \xC3\x28 utf8";
    return p;
}

// The hand-written text must be what nlohmann's compact dump of the same record gives.
TEST(ProgressJsonTest, TheTextIsNlohmannsCompactDumpOfTheRecord) {
    const ProgressData p = Varied();
    // The ordered variant keeps keys as inserted, where plain nlohmann::json sorts them. The
    // comparison is on text, so the order of insertion here is the order that Write must follow.
    ordered levels = ordered::array();
    for (const LevelData& s : p.levelsData)
        levels.push_back({{"world", s.world}, {"level", s.level}, {"rank", static_cast<int>(s.rank)},
                          {"unlocked", s.unlocked}, {"played", s.played}});
    ordered events = ordered::array();
    for (const WorldUIEvent& e : p.uiEvents)
        events.push_back({{"world", e.world}, {"notification", static_cast<int>(e.notification)}});
    ordered doc;
    doc["levelsData"] = levels;
    doc["worldsData"] = {{"unlockedWorlds", p.worldsData.unlockedWorlds}};
    doc["uiEvents"] = events;
    doc["stats"] = {{"jumps", 12}, {"restarts", 3}};
    // All eight flags are inserted as false first to fix their place in the text; the three that
    // Varied sets are then changed without moving.
    for (const char* key : {"allStagesPlayedAchieved", "allStagesRankedAchieved", "allStagesGoldAchieved",
                            "hasDisplayedAllStagesPlayed", "hasDisplayedAllStagesRanked", "hasDisplayedAllStagesGold",
                            "checkStage91GoldBR", "stage91GoldBR"})
        doc[key] = false;
    doc["allStagesRankedAchieved"] = doc["hasDisplayedAllStagesGold"] = doc["stage91GoldBR"] = true;
    // An award whose info pointer is null is written with the number 0 as its info.
    doc["awards"] = ordered::array({{{"info", 0}, {"acquired", true}}});
    doc["ending"] = 2;
    doc["endingPlayed"] = true;
    doc["unlockedSkins"] = p.unlockedSkins;
    doc["currentSkin"] = p.currentSkin;
    // By default dump throws on invalid UTF-8; with replace the bad byte in currentSkin becomes
    // U+FFFD, and Write must do the same.
    EXPECT_EQ(ProgressJson::Write(p), doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

TEST(ProgressJsonTest, ATextReadsBackIntoTheSameRecord) {
    ProgressData p = Varied();
    p.currentSkin = "caf\xC3\xA9";  // the invalid bytes above are replaced on writing, by design
    ProgressData back(nullptr);
    std::string error;
    ASSERT_TRUE(ProgressJson::Read(ProgressJson::Write(p), back, error)) << error;
    // Comparing the two texts covers each field that is written, including those not compared one
    // by one below.
    EXPECT_EQ(ProgressJson::Write(back), ProgressJson::Write(p));
    EXPECT_EQ(back.levelsData, p.levelsData);
    EXPECT_EQ(back.unlockedSkins, p.unlockedSkins);
}

TEST(ProgressJsonTest, UnknownKeysAreSkippedWhateverTheyHold) {
    ProgressData p(nullptr);
    std::string error;
    ASSERT_TRUE(ProgressJson::Read(
        "{\"x\":{\"levelsData\":5,\"y\":[[{}],{\"z\":[]}]},\"levelsData\":[{\"world\":2,\"extra\":[1,{\"a\":[]}],"
        "\"level\":4}],\"awards\":[{\"info\":{\"instance\":[7]},\"acquired\":true}],\"stats\":{\"jumps\":1,\"w\":{}},\"q\":null}",
        p, error))
        << error;
    EXPECT_EQ(p.levelsData, (std::vector<LevelData>{{2, 4, Rank::None, false, false}}));
    ASSERT_EQ(p.awards.size(), 1u);
    EXPECT_TRUE(p.awards[0].acquired);
    EXPECT_EQ(p.stats.jumps, 1);
}

TEST(ProgressJsonTest, AFaultSaysWhereItIs) {
    // Places in arrays count from 0, so the third stage is levelsData[2]. A number written as 1.0
    // is not a whole number, and one too large for the field is out of range and not wrapped.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"levelsData\":[{},{\"world\":1},{\"rank\":4}]}", "levelsData[2].rank: out of range"},
        {"{\"levelsData\":[{},7]}", "levelsData[1]: expected an object"},
        {"{\"worldsData\":{\"unlockedWorlds\":[1,2,\"3\"]}}", "worldsData.unlockedWorlds[2]: expected a whole number"},
        {"{\"uiEvents\":[{\"world\":1.0}]}", "uiEvents[0].world: expected a whole number"},
        {"{\"unlockedSkins\":[\"a\",{}]}", "unlockedSkins[1]: expected a string"},
        {"{\"endingPlayed\":0}", "endingPlayed: expected true or false"},
        {"{\"stats\":[]}", "stats: expected an object"},
        {"{\"levelsData\":[{\"level\":18446744073709551615}]}", "levelsData[0].level: out of range"},
        {"\"just a string\"", "the text is not a JSON object"},
        {"{\"a\":1} trailing", "the text is not JSON"},
    };
    for (const auto& [text, fault] : cases) {
        ProgressData p(nullptr);
        std::string error;
        EXPECT_FALSE(ProgressJson::Read(text, p, error)) << text;
        // Only the start of the message is compared, so further detail may follow the expected
        // words.
        EXPECT_EQ(error.rfind(fault, 0), 0u) << error << " / expected: " << fault;
    }
}

}  // namespace
}  // namespace pobbin
