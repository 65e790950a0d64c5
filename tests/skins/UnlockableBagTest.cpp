/*
 * Tests the unlock rules from the inside out: single steps, criteria made of steps, then the bag
 * that applies them to its items. Steps read stage results from the save, so a test stores results
 * first and then asks for a check. The bag unlocks what passes and reports it once, while ids
 * restored from a save skip the criteria. The last test covers the small record used for those
 * reports.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "tests/progress/ProgressTestSupport.hpp"
#include "tests/skins/SkinTestSupport.hpp"

namespace pobbin::testing {
namespace {

class UnlockableBagTest : public ProgressTest {};

// A step that counts its runs, to show which steps a check reaches.
struct CountingStep : UnlockCriteriaStep {
    bool verdict;
    // Mutable because RunCriteria is const and still has to count.
    mutable int runs = 0;
    explicit CountingStep(bool v) : verdict(v) {}
    // The comma raises the count first and then returns the verdict.
    bool RunCriteria() const override { return ++runs, verdict; }
    UnlockCriteriaDescriptionData GetDescriptionData() const override { return {}; }
    std::string GetDescriptionString() const override { return ""; }
};

TEST_F(UnlockableBagTest, StageAndMedalStepsReadTheStageRecords) {
    const struct {
        const char* what;
        std::shared_ptr<const UnlockCriteriaStep> step;
        // Run inside the loop, after the save has been reset, so no case sees the results of
        // another.
        std::function<void()> results;
        bool holds;
    } cases[] = {
        {"stage at Silver, Gold asked", StageStep(2, 2, Rank::Gold), [] { Finish(2, 2, Rank::Silver); }, false},
        {"stage at Gold, Gold asked", StageStep(2, 2, Rank::Gold), [] { Finish(2, 2, Rank::Gold); }, true},
        {"stage the record does not have", StageStep(9, 1, Rank::None), [] {}, false},
        {"any catalogue stage at None", StageStep(1, 2, Rank::None), [] {}, true},
        {"three Silver or better", MedalStep(3, Rank::Silver),
         [] { Finish(1, 1, Rank::Silver), Finish(1, 2, Rank::Gold), Finish(2, 1, Rank::Silver); }, true},
        {"two of three", MedalStep(3, Rank::Silver), [] { Finish(1, 1, Rank::Silver), Finish(1, 2, Rank::Bronze); }, false},
        {"a Gold that is not played does not count", MedalStep(1, Rank::Gold),
         [] { SaveSystem::progress().levelsData[0].rank = Rank::Gold; }, false},
        {"quantity 0 always holds", MedalStep(0, Rank::Gold), [] {}, true},
    };
    // A stage missing from the record fails even when no rank is asked, while a recorded stage
    // passes at None. A better rank counts towards a lesser medal: two Silvers and a Gold make
    // three Silver or better. Writing the rank straight into the record does not mark the stage as
    // played, so that Gold is not counted.
    for (const auto& c : cases) {
        Restart();
        SaveSystem::ResetSave();
        c.results();
        EXPECT_EQ(c.step->RunCriteria(), c.holds) << c.what;
    }
}

TEST_F(UnlockableBagTest, ACriteriaStopsAtTheFirstFailingStepAndJoinsItsDescriptions) {
    // The second step would pass if it were run, so its count of 0 shows that the check stopped at
    // the first.
    auto fails = std::make_shared<CountingStep>(false), never = std::make_shared<CountingStep>(true);
    EXPECT_FALSE(Criteria({fails, never})->CheckUnlock());
    EXPECT_EQ(fails->runs, 1);
    EXPECT_EQ(never->runs, 0);
    // With no steps nothing can fail, so empty criteria pass.
    EXPECT_TRUE(Criteria({})->CheckUnlock());

    EXPECT_EQ(Criteria({StageStep(2, 5, Rank::Gold), MedalStep(10, Rank::Silver)})->GetCriteriaDescription(),
              "Finish stage 2-5, Win 10 medals");
    EXPECT_EQ(Criteria({MedalStep(10, Rank::Silver)})->GetCriteriaDescription(), "Win 10 medals");
    EXPECT_EQ(Criteria({})->GetCriteriaDescription(), "");
    // The data for display is separate from the sentence: the stage text is "2 - 5" with spaces,
    // and the rank travels beside it.
    UnlockCriteriaDescriptionData stage = StageStep(2, 5, Rank::Gold)->GetDescriptionData();
    EXPECT_EQ(stage.text, "2 - 5");
    EXPECT_EQ(stage.rank, Rank::Gold);
    UnlockCriteriaDescriptionData medal = MedalStep(10, Rank::Silver)->GetDescriptionData();
    EXPECT_EQ(medal.text, "10");
    EXPECT_EQ(medal.quantity, 10);
    EXPECT_EQ(medal.rank, Rank::Silver);
}

TEST_F(UnlockableBagTest, PatternsTakeOnlyTheNumbersTheyAreGiven) {
    std::string out = "untouched";
    EXPECT_TRUE(UnlockCriteriaStep::Format("Win {0} of {1}", {3, 7}, out));
    EXPECT_EQ(out, "Win 3 of 7");
    // With one number given, {1} has no value; the others hold no number or are never closed. The
    // output must stay as it was, so a caller cannot pick up a half-filled text.
    for (const char* bad : {"{1}", "{x}", "open {0", "{}"}) {
        out = "untouched";
        EXPECT_FALSE(UnlockCriteriaStep::Format(bad, {3}, out)) << bad;
        EXPECT_EQ(out, "untouched");
    }
}

TEST_F(UnlockableBagTest, ACheckUnlocksWhatHasBeenEarnedOnceInBagOrder) {
    auto bag = SmallBag();
    bag->shopItems[0]->unlocked = false;  // an always-available item still locked is reported too
    // Empty criteria pass with no result stored, so this item is earned at the first check.
    bag->shopItems.push_back(Item("Free", Criteria({})));
    bag->shopItems.back()->unlockType = UnlockType::Progress;
    bag->shopItems.back()->unlocked = false;
    Finish(1, 3, Rank::Bronze);
    auto first = bag->CheckUnlockableItems();
    // Indexes 0, 1 and 4, in that order. Kitty and Bee have not been earned, and the second check
    // finds nothing because the three are now unlocked.
    EXPECT_EQ(first, (std::vector<NewUnlockedItem>{{true, "Default"}, {true, "Frog"}, {true, "Free"}}));
    EXPECT_TRUE(bag->CheckUnlockableItems().empty());
    EXPECT_FALSE(bag->GetById("Kitty")->unlocked);
}

TEST_F(UnlockableBagTest, SavedIdsRestoreWithoutCriteriaAndResetLocksAllButOne) {
    auto bag = SmallBag();
    // Bee is unlocked without any result on stage 2-1. The unknown id and the repeated one do no
    // harm.
    bag->UpdateFrom({"Bee", "Nobody", "Bee"});
    EXPECT_TRUE(bag->GetById("Bee")->unlocked);
    EXPECT_FALSE(bag->GetById("Frog")->unlocked);
    EXPECT_TRUE(bag->CheckUnlockableItems().empty()) << "restored items are not news";

    for (auto& item : bag->shopItems) item->unlocked = true;
    bag->ResetUnlockStatus("Default");
    for (auto& item : bag->shopItems) EXPECT_EQ(item->unlocked, item->Id == "Default") << item->Id;

    // Set to true first, so that the false below must come from Unlock writing the result of its
    // check. A call that did nothing would leave it true.
    bag->GetById("Bee")->unlocked = true;
    bag->Unlock("Bee");  // without the bypass the check decides, and it fails
    EXPECT_FALSE(bag->GetById("Bee")->unlocked);
}

TEST_F(UnlockableBagTest, LookupsOutsideTheBagFindNothing) {
    auto bag = SmallBag();
    // Indexes run from 0 to Count() - 1, so Count() is the first one outside.
    EXPECT_EQ(bag->GetByIndex(bag->Count()), nullptr);
    EXPECT_EQ(bag->GetByIndex(-1), nullptr);
    EXPECT_EQ(bag->GetIndex("frog"), -1) << "ids compare case and all";
    EXPECT_EQ(bag->GetIndex("Kitty"), 2);
    EXPECT_EQ(bag->GetById("Nobody"), nullptr);
}

TEST_F(UnlockableBagTest, AWearableSkinIsAnUnlockedOneElseTheDefault) {
    auto bag = SmallBag();
    // The flag is set directly, as the choice depends on the lock and not on how the skin was
    // earned. Frog is in the bag but locked, so it gives the default just as an unknown id does.
    bag->GetById("Kitty")->unlocked = true;
    for (const char* id : {"Nope", "", "   ", "Frog"}) EXPECT_EQ(bag->WearableOrDefault(id)->Id, "Default") << id;
    EXPECT_EQ(bag->WearableOrDefault("Kitty")->Id, "Kitty");
}

TEST(NewUnlockedItemTest, EqualRecordsHashAlikeAndConvertToPairs) {
    NewUnlockedItem a(true, "Frog"), b(std::pair<bool, std::string>{true, "Frog"}), c(true, "frog");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The first two are equal and must hash alike to fall together; the third differs in case,
    // which leaves two members.
    std::unordered_set<NewUnlockedItem> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
    auto [check, id] = static_cast<std::pair<bool, std::string>>(a);
    EXPECT_TRUE(check);
    EXPECT_EQ(id, "Frog");
}

}  // namespace
}  // namespace pobbin::testing
