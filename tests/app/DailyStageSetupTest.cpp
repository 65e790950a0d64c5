#include "app/DailyStageSetup.hpp"

#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "progress/SaveSystem.hpp"
#include "rules/Grader.hpp"
#include "stages/StageRules.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageMechanics.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin::testing {
namespace {

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What a daily stage may hold follows the stages finished: each tutorial stage brings its piece.
TEST(DailyStageSetupTest, TheMechanicsMetAreThoseOfTheStagesFinished) {
    Harness h;
    SaveSystem::ResetForTests();
    WorldDataScriptableObject::ResetForTests();
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    EXPECT_TRUE(MechanicsMet().empty()) << "a fresh save has met nothing";

    SaveSystem::UnlockLevel(1, 7);  // open, not finished: not met
    SaveSystem::UpdateBest(1, 6, Rank::Bronze);  // the push blocks' stage
    SaveSystem::UpdateBest(3, 3, Rank::None);    // the countdowns' stage, finished without a medal
    const auto met = MechanicsMet();
    EXPECT_TRUE(Has(met, "push"));
    EXPECT_TRUE(Has(met, "countdown"));
    EXPECT_FALSE(Has(met, "spin")) << "stage 1-7 is open but not finished";
    EXPECT_FALSE(Has(met, "swapper"));
    EXPECT_TRUE(std::is_sorted(met.begin(), met.end(), [](const std::string& a, const std::string& b) {
        const auto& all = AllStageMechanics();
        return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
    }));
    SaveSystem::ResetForTests();
    WorldDataScriptableObject::ResetForTests();
}

TEST(DailyStageSetupTest, TodayIsTheDayTheCommandLineNamesElseTheLocalDate) {
    std::string error;
    auto named = CommandLine::Parse({"--today", "2027-01-01"}, error);
    ASSERT_TRUE(named) << error;
    EXPECT_EQ(DailyStageOptions(*named).clock().ToString(), "2027-01-01");
    DailyStage::Options plain = DailyStageOptions(CommandLine{});
    EXPECT_FALSE(plain.clock) << "unset: the daily stage reads the system clock's local date";
    EXPECT_TRUE(plain.mechanicsMet);
}

// The game's own source: the generator, asked for the day's mechanics, gives a stage the game reads.
TEST(DailyStageSetupTest, TheGeneratorMakesAStageTheGameReadsForTheDay) {
    DailyStageSource source = GeneratorSource(120);  // a sanitized build on a small machine is many times slower
    for (const std::vector<std::string>& mechanics : {std::vector<std::string>{"push"}, {"mover", "countdown"}, {"swapper", "door"}}) {
        DailyStageRequest request{*CalendarDate::Parse("2026-12-31"), DailyStage::SeedOf(*CalendarDate::Parse("2026-12-31")), mechanics};
        std::string error;
        auto text = source(request, error);
        ASSERT_TRUE(text) << mechanics[0] << ": " << error;
        auto stage = StageFile::Parse(*text, "daily.stage", error);
        ASSERT_TRUE(stage) << error;
        EXPECT_FALSE(stage->best.empty());
        // Medium-hard, graded where jumps count, as the game plays it.
        const rules::Grade grade = rules::Grader(BuildStageRules(*stage, {2, 1})).Measure();
        EXPECT_GE(grade.score, 6) << *text;
        EXPECT_LE(grade.score, 9) << *text;
        const auto used = StageMechanics(*stage);
        for (const std::string& m : mechanics) EXPECT_TRUE(Has(used, m.c_str())) << m << " in\n" << *text;
        EXPECT_EQ(source(request, error).value_or(""), *text) << "the same day, the same stage";
    }
    std::string error;
    EXPECT_FALSE(source({*CalendarDate::Parse("2026-12-31"), 1, {"teleport"}}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pobbin::testing
