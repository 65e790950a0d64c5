/*
 * Asks GenerateStage for stages by mechanics, score range and seed, then judges the returned text
 * without relying on the generator's own figures. The text is parsed, turned into rules and solved
 * afresh, and the recorded moves, jumps, best and grade must agree with that second calculation.
 * Further tests pin down that a request is repeatable and that a refused one leaves its reason in
 * error.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/Rules.hpp"
#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageGenerator.hpp"
#include "stages/StageRules.hpp"

using namespace pobbin;

namespace {

// Seeds for three mechanic sets give distinct stages, each a valid stage file whose Gold is the
// solver's proven best, whose best earns Gold, and whose grade (graded again from the text) is the
// one reported and falls in the asked range. The full twenty seeds a set are measured by bench_grade.
TEST(StageGeneratorTest, SeedsGiveDistinctProvenStagesInTheAskedRange) {
    const std::vector<std::vector<std::string>> sets = {{"push", "warp"}, {"mover", "barrier", "countdown"}, {"swapper", "pickable", "door"}};
    std::set<std::string> texts;
    for (const auto& mechanics : sets)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            StageGenerateRequest request;
            request.mechanics = mechanics;
            request.minScore = 4;
            request.maxScore = 8;
            request.seed = seed;
            request.timeBudgetSeconds = 60;  // the clock is the machine's guard, not what this checks
            std::string error;
            const auto generated = GenerateStage(request, error);
            ASSERT_TRUE(generated) << mechanics[0] << " seed " << seed << ": " << error;
            // Prints the whole stage text with any failure further down this pass, so a bad stage
            // can be rebuilt from the log.
            SCOPED_TRACE(generated->text);
            // The set outlives both loops, so all 15 stages must differ, across mechanic sets as
            // well as across seeds.
            EXPECT_TRUE(texts.insert(generated->text).second) << "a stage came out twice";
            auto stage = StageFile::Parse(generated->text, "generated.stage", error);
            ASSERT_TRUE(stage) << error;
            EXPECT_FALSE(stage->name.empty());
            const rules::RulesStage rules = BuildStageRules(*stage, {2, 1});
            const rules::Solver solver(rules);
            const rules::Solution s = solver.Solve();
            ASSERT_TRUE(s.solvable);
            EXPECT_EQ(s.steps, stage->moves);
            EXPECT_EQ(s.jumps, stage->jumps);
            EXPECT_TRUE(solver.GoldIsTight());
            rules::StageState st = rules::StageState::Start(rules);
            // Each move starts from the state the last one left, so outcome and medal below belong
            // to the end of the whole string.
            for (char m : stage->best) st = rules::ApplyMove(rules, st, m).state;
            EXPECT_EQ(st.outcome, rules::StageState::Outcome::Goal);
            EXPECT_EQ(st.medal, rules::Medal::Gold);
            const rules::Grade again = rules::Grader(rules).Measure();
            // Comparing the JSON covers everything ToJson writes, not the score alone.
            EXPECT_EQ(again.ToJson(), generated->grade.ToJson());
            EXPECT_GE(again.score, request.minScore);
            EXPECT_LE(again.score, request.maxScore);
            // The request names no size, so these bounds are ones the generator must keep unasked.
            EXPECT_LE(stage->columns, 7);
            EXPECT_LE(stage->rows, 8);
        }
}

TEST(StageGeneratorTest, TheSameRequestGivesTheSameStage) {
    StageGenerateRequest request;
    request.mechanics = {"turner", "switch"};
    request.minScore = 4;
    request.maxScore = 8;
    request.seed = 7;
    request.timeBudgetSeconds = 60;
    std::string error;
    const auto a = GenerateStage(request, error), b = GenerateStage(request, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(a->text, b->text);
    // Only the seed changes, so a different text can come from nothing else.
    request.seed = 8;
    const auto c = GenerateStage(request, error);
    ASSERT_TRUE(c) << error;
    EXPECT_NE(c->text, a->text);
}

TEST(StageGeneratorTest, ARequestItCannotMeetFailsWithAReason) {
    // The last two cases share an impossible range and differ only in time: with 60 s the search
    // must end by itself and say so, with 0 s it must blame the clock.
    struct Case {
        std::vector<std::string> mechanics;
        double lo, hi, seconds;
        const char* says;
    } cases[] = {
        {{"teleport"}, 4, 8, 60, "unknown mechanic"},
        {{"push"}, 8, 4, 60, "range is empty"},
        {{"push"}, 400, 500, 60, "no stage with a score from 400 to 500"},
        {{"push"}, 400, 500, 0, "no stage found within 0 s"},
    };
    for (const Case& c : cases) {
        StageGenerateRequest request;
        request.mechanics = c.mechanics;
        request.minScore = c.lo;
        request.maxScore = c.hi;
        request.timeBudgetSeconds = c.seconds;
        std::string error;
        EXPECT_FALSE(GenerateStage(request, error));
        // Looks for a fragment, so the wording around it may change freely.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
