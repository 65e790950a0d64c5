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

// A stage of a few cells with its pieces, a few moves, and what the last move should list.
struct TurnCase {
    const char* grid;
    const char* extra;
    const char* moves;  // the last one's events are checked
    const char* events;
};

struct Played {
    rules::RulesStage stage;
    rules::StageState state;
    rules::TurnEvents last;  // the last move's events
};

Played Play(const TurnCase& c) {
    Played p{Rules(std::string("grid\n") + c.grid + "end\n" + c.extra), {}, {}};
    p.state = rules::StageState::Start(p.stage);
    for (const char* m = c.moves; *m; ++m) {
        auto r = rules::ApplyMove(p.stage, p.state, *m);
        p.state = r.state;
        p.last = r.events;
    }
    return p;
}

// What a turn lists, in order.
TEST(RulesTest, ATurnListsWhatHappenedInOrder) {
    const TurnCase cases[] = {
        {"G\n#\nS^\n", "", "U", "refusal"},
        {"G\n.\nS^\n", "", "U", "step,land"},
        {"G\n.\n.\nS^\n", "", "U", "step,land"},
        {"# G\n. .\n. .\nS^ .\n", "", "J", "jump,bonk,land"},
        {"S> P>2 ~ G\n", "", "R", "step,land,push,goal,land"},
        {"G ~ ~\n. ~ ~\nS> Tc ~\n", "", "R", "step,land,spin,land"},
        {"G ~\nWb ~\nS> Wb\n", "", "R", "step,land,warp,land"},
        {"~ G\nB .\nS^ ~\n", "", "UR", "step,land,crumble"},
        {"~ ~ G\n.* D .\nS^ ~ ~\n", "", "U", "step,pickable,door,land"},
        {"G\nCr\nS^\n", "swapper solid=blue start=0 every=1\n", "U", "swap,step,land"},
        {"G\n~\nS^\n", "", "U", "step,land,fell"},
        {"~ ~ G\nS^ m .\n", "mover m path=R start=0 every=1\n", "R", "step,land,piece moved"},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + c.extra + c.moves);
        EXPECT_EQ(Names(Play(c).last), c.events);
    }
}

// Each event as a presentation reads it: its block or piece, its number, the hero's cell before and
// after it, and the facing after it.
std::string Detailed(const rules::RulesStage& stage, const rules::TurnEvents& events) {
    auto cell = [&](std::int32_t x, std::int32_t z) {
        return std::to_string(stage.ColumnOf(x / rules::StageState::FIXED)) + "," +
               std::to_string(stage.RowOf(z / rules::StageState::FIXED));
    };
    std::string out;
    for (const auto& e : events) {
        out += std::string(out.empty() ? "" : "; ") + rules::TurnEventName(e.kind) + " #" + std::to_string(e.index) +
               " =" + std::to_string(e.value) + " " + cell(e.fromX, e.fromZ) + ">" + cell(e.toX, e.toZ) + " " +
               rules::DirectionName(e.facing);
    }
    return out;
}

// The events say enough to play the turn: how far each hop and push went, where a warp and a carrying
// piece took the hero, what a piece became, and what a countdown has left.
TEST(RulesTest, EventsCarryWhatThePresentationPlays) {
    const TurnCase cases[] = {
        // Two push blocks hand the hero on, one cell each; the push turns it to face the push.
        {"~ ~ ~ ~ G\nS^ P>1 P>1 . .\n", "", "R",
         "step #-1 =1 0,1>1,1 Right; land #2 =0 1,1>1,1 Right; push #2 =1 1,1>2,1 Right; "
         "land #3 =0 2,1>2,1 Right; push #3 =1 2,1>3,1 Right; land #4 =0 3,1>3,1 Right"},
        // A push against a wall is a hop in place.
        {"~ ~ G\nS> P>1 #\n", "", "R",
         "step #-1 =1 0,1>1,1 Right; land #2 =0 1,1>1,1 Right; push #2 =0 1,1>1,1 Right; "
         "land #2 =0 1,1>1,1 Right"},
        // A jump that meets a wall on its last cell comes down one short.
        {"# G\n. .\n. .\nS^ .\n", "", "J", "jump #-1 =2 0,3>0,1 Up; bonk #-1 =1 0,3>0,1 Up; land #2 =0 0,1>0,1 Up"},
        {"G ~\nWb ~\nS> Wb\n", "", "R",
         "step #-1 =1 0,2>1,2 Right; land #3 =0 1,2>1,2 Right; warp #3 =1 1,2>0,1 Right; "
         "land #1 =0 0,1>0,1 Right"},
        {"G ~ ~\n. ~ ~\nS> Tc ~\n", "", "R",
         "step #-1 =1 0,2>1,2 Right; land #3 =0 1,2>1,2 Right; spin #3 =1 1,2>1,2 Down; "
         "land #3 =0 1,2>1,2 Down"},
        // The mover carries its rider a cell along its path.
        {"~ ~ G\nS^ m .\n", "mover m path=R start=0 every=1\n", "R",
         "step #-1 =1 0,1>1,1 Right; land #3 =0 1,1>1,1 Right; piece moved #0 =1 1,1>2,1 Right"},
        // A barrier counts down (every beat at or below 0 acts), then sinks; under its rider it waits.
        {"~ G ~\n~ b ~\n. S^ ~\n", "barrier b elevation=2 start=-1 every=2\n", "L",
         "step #-1 =1 1,2>0,2 Left; land #1 =0 0,2>0,2 Left; piece moved #0 =0 0,2>0,2 Left"},
        {"~ G ~\n~ b ~\n. S^ ~\n", "barrier b elevation=2 start=-1 every=2\n", "LR",
         "step #-1 =1 0,2>1,2 Right; land #2 =0 1,2>1,2 Right; tick #0 =0 1,2>1,2 Right"},
        // The turner carries the hero round its pivot and turns it with it.
        {"G ~ ~\n~ ~ ~\nt t ~\nS^ ~ ~\n", "turner t rotation=ccw pivot=0,2 start=1 every=1\n", "UR",
         "step #-1 =1 0,2>1,2 Right; land #3 =0 1,2>1,2 Right; piece moved #0 =3 1,2>0,1 Up"},
        // The swappers' countdown ticks at the start of a counted move, and swaps when it has run out.
        {"G\nCb\nCr\nS^\n", "swapper solid=red start=1 every=2\n", "U",
         "tick #-1 =0 0,3>0,3 Up; step #-1 =1 0,3>0,2 Up; land #2 =0 0,2>0,2 Up"},
        {"G\nCb\nCr\nS^\n", "swapper solid=red start=1 every=2\n", "UU",
         "swap #-1 =0 0,2>0,2 Up; step #-1 =1 0,2>0,1 Up; land #1 =0 0,1>0,1 Up"},
        {"~ ~ G\n.* D .\nS^ ~ ~\n", "", "U",
         "step #-1 =1 0,2>0,1 Up; pickable #0 =0 0,1>0,1 Up; door #-1 =0 0,1>0,1 Up; "
         "land #1 =0 0,1>0,1 Up"},
        {"G\n~\nS^\n", "", "U", "step #-1 =1 0,2>0,1 Up; land #-1 =0 0,1>0,1 Up; fell #-1 =0 0,1>0,1 Up"},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + c.extra + c.moves);
        const Played p = Play(c);
        const rules::TurnEvents& last = p.last;
        const rules::StageState& s = p.state;
        EXPECT_EQ(Detailed(p.stage, last), c.events);
        // Played one after another, the events end where the state says the hero is.
        if (!last.empty()) {
            EXPECT_EQ(last.back().toX, s.heroX);
            EXPECT_EQ(last.back().toZ, s.heroZ);
            EXPECT_EQ(last.back().facing, s.facing);
            for (std::size_t i = 1; i < last.size(); ++i)
                EXPECT_EQ(last[i].fromX, last[i - 1].toX) << "the events leave a gap at " << i;
        }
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
