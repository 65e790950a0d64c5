/*
 * Plays 400 random moves on each shipped stage and interns the states in a StateTable, checking
 * that numbers run from 0 in order of first sight and that At gives back an equal state.
 */
#include <gtest/gtest.h>

#include <random>

#include "rules/Rules.hpp"
#include "rules/StateTable.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "tests/rules/StageFiles.hpp"

using namespace pobbin;

namespace {

// Packed and unpacked, every state a random game passes through comes back as it was, keeps its
// number, and a different state never takes another's number.
TEST(StateTableTest, EveryStateComesBackAsItWasUnderItsOwnNumber) {
    // A fixed seed gives the same games on every run, so a failure can be repeated.
    std::mt19937 random(35);
    for (const auto& f : test::AllStageFiles()) {
        std::string error;
        auto stage = StageFile::Load(f, error);
        ASSERT_TRUE(stage) << error;
        const rules::RulesStage rules = BuildStageRules(*stage, {6, 10});
        rules::StageState s = rules::StageState::Start(rules);
        rules::StateTable table(s);
        std::vector<rules::StageState> seen;
        for (int move = 0; move < 400; ++move) {
            auto [index, fresh] = table.Intern(s);
            if (fresh) {
                ASSERT_EQ(index, static_cast<int>(seen.size())) << f;
                seen.push_back(s);
            }
            // Checked for repeated states too: had two different states shared a number, one of
            // them would come back wrong here.
            ASSERT_EQ(table.At(index), s) << f << " after " << move << " moves";
            s = rules::ApplyMove(rules, s, "URDLJ"[random() % 5]).state;
            // A finished stage takes no more moves, so the game starts over and the finished state
            // itself is not interned.
            if (s.outcome != rules::StageState::Outcome::Playing) s = rules::StageState::Start(rules);
        }
        // Interning everything again must find the old numbers and add nothing, which the size
        // then confirms.
        for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(table.Intern(seen[i]), std::make_pair(static_cast<int>(i), false));
        EXPECT_EQ(table.Size(), static_cast<int>(seen.size()));
    }
}

}  // namespace
