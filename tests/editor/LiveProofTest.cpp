/*
 * Runs stage texts through LiveProof and checks the answer it gives: the summary, the optimum and,
 * for a solvable stage, a grade with some content. A proof goes from Begin to Wait, or ends early
 * through Cancel, after which the same object can begin again. The medal tests need no proof: they
 * fill a Grade by hand and compare the limits MedalRule derives from it.
 */
#include <gtest/gtest.h>

#include "editor/EditableStage.hpp"
#include "editor/LiveProof.hpp"
#include "editor/MedalRule.hpp"
#include "rules/Rules.hpp"
#include "rules/RulesStage.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;

namespace {

StageDescription Parsed(const char* text) {
    std::string error;
    // A text that fails to parse marks the test failed but does not stop it; the empty stage
    // returned below keeps the caller from dereferencing nothing.
    auto d = StageFile::Parse(text, "proof.stage", error);
    EXPECT_TRUE(d) << error;
    return d ? *d : StageDescription{};
}

TEST(LiveProofTest, SaysHowManyMovesOrThatThereIsNoWay) {
    struct Case {
        const char* stage;
        std::string summary;
        int optimum;
    };
    const Case cases[] = {
        {"grid\n G . . .\n ~ ~ ~ .\n S> . . .\nend\n", "solvable in 6 moves", 6},
        {"grid\n G\n ~\n ~\n ~\n S^\nend\n", "no way to the goal", 0},
    };
    for (const Case& c : cases) {
        LiveProof proof;
        proof.Begin(Parsed(c.stage));
        auto answer = proof.Wait();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Summary(), c.summary);
        EXPECT_EQ(answer->grade.optimum, c.optimum);
        if (answer->solvable) {
            EXPECT_GT(answer->grade.states, 0);
            EXPECT_GT(answer->grade.score, 0);
        }
    }
}

TEST(LiveProofTest, AProofCalledOffByAnEditNeverAnswers) {
    LiveProof proof;
    proof.Begin(Parsed("grid\n G . . .\n ~ ~ ~ .\n S> . . .\nend\n"));
    proof.Cancel();
    EXPECT_FALSE(proof.Running());
    EXPECT_FALSE(proof.TakeAnswer());
    // The second stage has a different optimum, 2 instead of 6, so an answer left over from the
    // cancelled proof would show in the summary.
    proof.Begin(Parsed("grid\n G\n .\n S^\nend\n"));
    auto answer = proof.Wait();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Summary(), "solvable in 2 moves");
}

TEST(LiveProofTest, SetMedalsGivesGoldTheOptimumAndTheRestByTheRule) {
    struct Case {
        int steps, jumps;
        MedalRule rule;
        MedalRule::Limits limits;
    };
    const Case cases[] = {
        {4, 1, {}, {4, 1, 2, 1, 3, 2}},                 // a short stage keeps the format's defaults
        {18, 2, {}, {18, 2, 5, 1, 5, 2}},               // a quarter of 20 moves each
        {18, 2, {50, 100}, {18, 2, 10, 1, 20, 2}},      // the player's own shares
        {18, 2, {0, 0}, {18, 2, 2, 1, 3, 2}},           // none at all: the format's defaults still forgive a slip
        {18, 2, {30, 5}, {18, 2, 6, 1, 3, 2}},          // 6 of 20 exactly; 1 of 20 rounds up, then the default
        {25, 2, {30, 10}, {25, 2, 9, 1, 3, 2}},         // 8.1 of 27 rounds up to 9, 2.7 up to 3
        {40, 0, {100, 100}, {40, 0, 40, 1, 40, 2}},     // the whole optimum each
        {40, 0, MedalRule{}.Stepped(true, 3).Stepped(false, -10), {40, 0, 16, 1, 3, 2}},  // 40 % and 0 %, by the steps
    };
    for (const Case& c : cases) {
        rules::Grade g;
        // The shares are taken of steps and jumps together: 18 + 2 = 20, so 50 % gives silver 10
        // moves and 100 % gives bronze 20.
        g.steps = c.steps, g.jumps = c.jumps, g.optimum = c.steps + c.jumps;
        const MedalRule::Limits l = c.rule.Apply(g);
        EXPECT_EQ(l.moves, c.limits.moves);
        EXPECT_EQ(l.jumps, c.limits.jumps);
        EXPECT_EQ(l.silverMoves, c.limits.silverMoves);
        EXPECT_EQ(l.silverJumps, c.limits.silverJumps);
        EXPECT_EQ(l.bronzeMoves, c.limits.bronzeMoves);
        EXPECT_EQ(l.bronzeJumps, c.limits.bronzeJumps);
    }
}

TEST(LiveProofTest, TheRulesSharesStepWithinTheirRange) {
    EXPECT_EQ(MedalRule{}.Stepped(true, 1).silverPercent, 30);
    EXPECT_EQ(MedalRule{}.Stepped(true, 1).bronzePercent, 25) << "one share at a time";
    // One step is five points, so six down from 25 would be -5 and is held at 0.
    EXPECT_EQ(MedalRule{}.Stepped(false, -6).bronzePercent, 0);
    EXPECT_EQ(MedalRule{}.Stepped(false, 40).bronzePercent, MedalRule::MAX_PERCENT);
}

}  // namespace
