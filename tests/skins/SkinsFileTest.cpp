/*
 * Checks the loader of the skins file, first on the shipped data and then on short texts written
 * in the tests. The loader is given the number of stages and a function that says whether a stage
 * exists, and holds the criteria against both. It hands back a bag on success; on a fault the bag
 * is null and the error text says where and why.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/GameAssets.hpp"
#include "content/SkinContent.hpp"
#include "skins/SkinsFile.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {
namespace {

// Three worlds of ten stages, as the catalogue has today.
bool Exists(int world, int stage) { return world >= 1 && world <= 3 && stage >= 1 && stage <= 10; }

// The 30 has to agree with Exists, which accepts three worlds of ten stages.
SkinsFile Read(const std::string& text, std::string& error) {
    return SkinsFile::LoadFromText(text, "skins.json", 30, Exists, error);
}

// Puts the entry after a valid default skin. The entry under test is therefore skins[1], the place
// the expected messages name, and a fault cannot come from a missing default.
std::string OneSkin(const std::string& entry) {
    return R"({"skins": [{"Id": "Default", "Name": "Pobbin", "always": true}, )" + entry + "]}";
}

TEST(SkinsFileTest, TheShippedSkinsMakeAFairCurveOverTheCatalogue) {
    std::string error;
    auto catalogue = WorldDataScriptableObject::LoadFromFile(GameDataFolder() / "catalogue.json", error);
    ASSERT_TRUE(catalogue) << error;
    int stages = 0;
    // Worlds count from 1. The sum goes to the loader and later tells a Gold count over the whole
    // catalogue from a smaller one.
    for (int w = 1; w <= catalogue->WorldCount(); ++w) stages += catalogue->StageCount(w);
    SkinsFile file = SkinsFile::LoadFromFile(
        GameDataFolder() / SkinContent::FILE_NAME, stages,
        [&](int w, int s) { return s >= 1 && s <= catalogue->StageCount(w); }, error);
    ASSERT_TRUE(file.bag) << error;
    ASSERT_GE(file.bag->Count(), 12);
    int always = 0, stageSteps = 0, goldCounts = 0, everyGold = 0;
    for (const auto& item : file.bag->shopItems) {
        if (item->unlockType == UnlockType::Always) {
            ++always;
            EXPECT_EQ(item->Id, "Default");
            // Leaves before the criteria are followed below, as a skin that is always available
            // need not have them.
            continue;
        }
        for (const auto& step : item->unlockCriteria->steps) {
            if (dynamic_cast<const StageUnlockCreteriaStep*>(step.get())) ++stageSteps;
            auto* medal = dynamic_cast<const MedalUnlockCriteriaStep*>(step.get());
            // The cast gives null for a stage step, so that is tested first. With 30 stages, a
            // Gold step asking for 30 counts as everyGold and one asking for 12 as goldCounts.
            if (medal && medal->rank == Rank::Gold) ++(medal->quantity == stages ? everyGold : goldCounts);
        }
    }
    EXPECT_EQ(always, 1);
    EXPECT_GE(stageSteps, 3);
    EXPECT_GE(goldCounts, 2);
    EXPECT_EQ(everyGold, 1);
    // Every skin a look of its own, not a tint of another.
    std::set<std::string> shapes;
    // The key joins six parts of the look and leaves colours out. Two skins with the same parts
    // fall together in the set, which then has fewer members than there are looks.
    for (const auto& [id, look] : file.looks)
        shapes.insert(look.body + look.pattern + look.eyes + look.hat + look.ears + look.tail);
    EXPECT_EQ(shapes.size(), file.looks.size());
}

TEST(SkinsFileTest, AWrongEntryIsRefusedNamingTheFileTheEntryAndTheFault) {
    // Each case has one fault and a piece of the message expected for it. Stage 4-1 fails because
    // there are three worlds, and 31 medals fail because the catalogue has 30 stages.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"{\"skins\": [", "skins.json: not valid JSON"},
        {R"({"skins": []})", "no skin has the id \"Default\""},
        {OneSkin(R"({"Id": "Frog", "Name": "Frog"})"), "skins[1]: a skin that is not \"always\" needs a \"criteria\""},
        {OneSkin(R"({"Id": "Frog", "Name": "Frog", "criteria": [{"stage": "4-1", "description": "x"}]})"),
         "skins[1].criteria[0]: \"stage\" is \"4-1\", which is not a stage of the catalogue"},
        {OneSkin(R"({"Id": "Frog", "Name": "Frog", "criteria": [{"medals": 3, "rank": "Platinum", "description": "x"}]})"),
         "\"rank\" is \"Platinum\""},
        {OneSkin(R"({"Id": "Frog", "Name": "Frog", "criteria": [{"medals": 3, "description": "{1} stages"}]})"),
         "may use {0} (the number of stages) only"},
        {OneSkin(R"({"Id": "Frog", "Name": "Frog", "criteria": [{"medals": 31, "description": "x"}]})"),
         "asks for 31 stages; the catalogue has 30"},
        {OneSkin(R"({"Id": "Frog", "Name": "Frog", "criteria": [{"medals": 3, "stage": "1-1", "description": "x"}]})"),
         "exactly one of"},
        {OneSkin(R"({"Id": "Default", "Name": "Again", "always": true})"), "skins[1]: the id \"Default\" is used"},
        {OneSkin(R"({"Id": " ", "Name": "Blank", "always": true})"), "skins[1]: \"Id\" is blank"},
        {OneSkin(R"({"Id": "Frog", "Name": "Frog", "always": true, "look": {"hat": "leaf", "colour": "#fff"}})"),
         "skins[1].look: unknown key \"colour\""},
    };
    for (const auto& c : cases) {
        std::string error;
        SkinsFile file = Read(c.text, error);
        EXPECT_FALSE(file.bag) << c.text;
        // Checked for every case, since most of the expected pieces do not contain the file name
        // themselves.
        EXPECT_NE(error.find("skins.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(SkinsFileTest, EveryStageCountsTheCatalogue) {
    std::string error;
    // The entry gives no quantity. The loader takes the 30 passed in by Read, which then fills {0}
    // in the description.
    SkinsFile file = Read(OneSkin(R"({"Id": "Gold", "Name": "Gold", "criteria": [{"everyStage": true, "rank": "Gold",
                                      "description": "Gold on all {0}"}]})"), error);
    ASSERT_TRUE(file.bag) << error;
    EXPECT_EQ(file.bag->GetById("Gold")->GetCriteriaString(), "Gold on all 30");
}

}  // namespace
}  // namespace pobbin
