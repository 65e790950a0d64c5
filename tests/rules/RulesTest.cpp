/*
 * Checks the turn rules on tiny stages written as text in the tests. The text is parsed and built
 * into a rules stage, then moves are applied one at a time from the start state, each result's
 * state feeding the next move. The checks read the listed events, the outcome and how states
 * compare; no scene is run.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "rules/Rules.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

using namespace pobbin;
using Kind = rules::TurnEvent::Kind;

namespace {

// The default place is the fourth stage, where J is allowed even if Gold has no jumps. Text that
// does not parse fails the test but still returns an empty stage, because gtest's fatal ASSERT
// cannot be used in a function that returns a value.
rules::RulesStage Rules(const std::string& text, StagePlace place = {1, 4}) {
    std::string error;
    auto d = StageFile::Parse(text, "test.stage", error);
    EXPECT_TRUE(d) << error;
    return d ? BuildStageRules(*d, place) : rules::RulesStage{};
}

// Joined without spaces, so a check covers the order and number of events as well as their kinds.
std::string Names(const rules::TurnEvents& events) {
    std::string out;
    for (const auto& e : events) out += std::string(out.empty() ? "" : ",") + rules::TurnEventName(e.kind);
    return out;
}

// What a turn lists, in order.
TEST(RulesTest, ATurnListsWhatHappenedInOrder) {
    struct Case {
        const char* grid;
        const char* extra;
        const char* moves;  // the last one's events are checked
        const char* events;
    } cases[] = {
        {"G\n#\nS^\n", "", "U", "refusal"},
        {"G\n.\nS^\n", "", "U", "step"},
        {"G\n.\n.\nS^\n", "", "U", "step"},
        {"# G\n. .\n. .\nS^ .\n", "", "J", "jump,bonk"},
        {"S> P>2 ~ G\n", "", "R", "step,push,goal"},
        {"G ~ ~\n. ~ ~\nS> Tc ~\n", "", "R", "step,spin"},
        {"G ~\nWb ~\nS> Wb\n", "", "R", "step,warp"},
        {"~ G\nB .\nS^ ~\n", "", "UR", "step,crumble"},
        {"~ ~ G\n.* D .\nS^ ~ ~\n", "", "U", "step,pickable,door"},
        {"G\nCr\nS^\n", "swapper solid=blue start=0 every=1\n", "U", "swap,step"},
        {"G\n~\nS^\n", "", "U", "step,fell"},
        {"~ ~ G\nS^ m .\n", "mover m path=R start=0 every=1\n", "R", "step,piece moved"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("grid\n") + c.grid + "end\n" + c.extra;
        SCOPED_TRACE(text);
        const rules::RulesStage stage = Rules(text);
        rules::StageState s = rules::StageState::Start(stage);
        rules::TurnEvents last;
        // The state carries over between moves while last is overwritten: in UR the U only brings
        // the hero onto the B cell, and the R that leaves it gives step,crumble.
        for (const char* m = c.moves; *m; ++m) {
            auto r = rules::ApplyMove(stage, s, *m);
            s = r.state;
            last = r.events;
        }
        EXPECT_EQ(Names(last), c.events);
    }
}

// A ring of push blocks passes the hero round for ever: the turn never ends, and the rules say so.
TEST(RulesTest, APushRingIsStuck) {
    // The step right lands on P>1, which pushes one cell right onto P<1, which pushes one cell
    // left again.
    const rules::RulesStage stage = Rules("grid\nG ~ ~\nS> P>1 P<1\nend\n");
    auto r = rules::ApplyMove(stage, rules::StageState::Start(stage), 'R');
    EXPECT_EQ(r.state.outcome, rules::StageState::Outcome::Stuck);
    EXPECT_EQ(r.events.back().kind, Kind::Stuck);
}

// A finished stage takes no more moves; a state is a value that hashes by what it holds.
TEST(RulesTest, StatesAreValues) {
    const rules::RulesStage stage = Rules("grid\nG\n.\nS^\nend\n");
    const rules::StageState start = rules::StageState::Start(stage);
    const rules::StageState up = rules::ApplyMove(stage, start, 'U').state;
    const rules::StageState done = rules::ApplyMove(stage, up, 'U').state;
    EXPECT_EQ(done.outcome, rules::StageState::Outcome::Goal);
    // Two Ups have already reached G, so this D must return the same state and list nothing.
    auto after = rules::ApplyMove(stage, done, 'D');
    EXPECT_EQ(after.state, done);
    EXPECT_TRUE(after.events.empty());
    rules::StageState copy = up;
    EXPECT_EQ(copy, up);
    EXPECT_EQ(copy.Hash(), up.Hash());
    // The copy equals up and hashes alike, so three insertions leave two entries.
    std::unordered_set<rules::StageState, rules::StageStateHash> seen{start, up, copy};
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NE(up.Position(), up) << "the counts are left out of a position";
    EXPECT_EQ(up.Position().steps, 0);
}

}  // namespace
