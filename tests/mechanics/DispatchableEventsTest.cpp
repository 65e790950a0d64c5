/*
 * Plays turns on small stages and checks the blocks that act once the hero's move is over: movers,
 * a barrier and a rotating piece, along with the arrow and the ground path that show where a mover
 * goes. The stages are built inside h.Build, where the acting object is also given a
 * LateEventCountdown, and the turns are then driven through Step, Jump or raw axis input. Step and
 * Jump return with the turn finished, so resting positions can be compared directly; checks that
 * look inside a turn send raw input and stop while TurnSequencer::lateEventCount is above zero.
 */
#include "mechanics/BlockPath.hpp"
#include "mechanics/DispatchableEventBarrier.hpp"
#include "mechanics/DispatchableEventMover.hpp"
#include "mechanics/DispatchableEventTetris.hpp"
#include "mechanics/LateEventCountdown.hpp"
#include "mechanics/MovementPreviewIcon.hpp"
#include "mechanics/SubEventBlockCaller.hpp"
#include "platform/Resources.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/mechanics/MechanicsFixture.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

// The name links two places: SetUp registers the arrow prefab under it and Mover hands it to
// previewIconTemplate, so both have to use the same text.
constexpr const char* ARROW = "TestPreviewArrow";

class DispatchableEventsTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        // Registered in SetUp so that the name is known before a test builds a stage with a mover
        // that refers to it.
        Resources::RegisterPrefab(ARROW, [](Transform* parent) {
            SceneObject* o = SceneObject::Create("Arrow", parent);
            o->AddComponent<SpriteRenderer>("arrow-1");
            return o;
        });
    }

    // A mover on its own cell, acting at the end of every turn.
    DispatchableEventMover* Mover(int x, int z, std::vector<Direction> pattern, bool loop) {
        // Called from inside the h.Build callbacks, so the pattern, loop flag and duration are in
        // place before the caller goes on to Begin or h.Step.
        auto* m = Block<DispatchableEventMover>(x, z);
        m->movementPattern = std::move(pattern);
        m->loop = loop;
        m->duration = 0.2f;
        m->previewIconTemplate = ARROW;
        m->gameObject().AddComponent<LateEventCountdown>();
        return m;
    }

    // Height -1 is where a block's own transform rests when the hero standing on it is at height
    // 0, so a mover's position is compared with this and not with the hero's cell.
    Vector3 CellCentre(int x, int z) const { return Cell(x, z, -1); }

    // Plays turns by stepping back and forth on plain ground at (0, 0) and (0, 1).
    bool PlayTurn(int turn) { return Step(turn % 2 == 0 ? Direction::Up : Direction::Down); }
};

// A cell offset from the mover's starting cell, not a cell of the stage; the test adds the start
// to it.
struct Cell2 {
    int x, z;
};

TEST_F(DispatchableEventsTest, MoversVisitTheirPathOneCellPerTurnWithArrowsAhead) {
    struct Case {
        const char* name;
        std::vector<Direction> pattern;
        bool loop;
        std::vector<Cell2> visits;  // cells relative to the start, after each turn
    };
    // Without loop the mover retraces its cells after the last one. With loop it goes from the
    // last position straight to the first: Up, Right, Down ends at (1, 0), the fourth turn closes
    // the square at (0, 0) and the fifth begins again at (0, 1).
    const std::vector<Case> cases = {
        {"back and forth", {Direction::Right, Direction::Right}, false, {{1, 0}, {2, 0}, {1, 0}, {0, 0}, {1, 0}, {2, 0}}},
        {"loop", {Direction::Up, Direction::Right, Direction::Down}, true, {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}}},
        {"one cell", {Direction::Left}, false, {{-1, 0}, {0, 0}, {-1, 0}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Starts the movers at x 4, 12 and 20, so their paths stay apart and clear of the column x
        // = 0, where the hero plays its turns.
        const int x0 = 4 + static_cast<int>(i) * 8;
        DispatchableEventMover* mover = nullptr;
        h.Build([&] {
            Layout({".", "."});
            mover = Mover(x0, 5, c.pattern, c.loop);
            Hero(0, 0, Direction::Up);
        });
        Begin();
        // The starting cell counts as a position too, so three directions give four positions.
        ASSERT_EQ(mover->patternPositions.size(), c.pattern.size() + 1);
        ASSERT_EQ(mover->previewIcons.size(), 1u);
        MovementPreviewIcon* arrow = mover->previewIcons[0];
        for (std::size_t t = 0; t < c.visits.size(); ++t) {
            SCOPED_TRACE(t);
            ASSERT_TRUE(PlayTurn(static_cast<int>(t)));
            ExpectTurnClosed();
            const Vector3 at = CellCentre(x0 + c.visits[t].x, 5 + c.visits[t].z);
            EXPECT_TRUE(Near(mover->transform().position(), at));
            // The arrow points at the cell of the next action, also right after a reversal.
            const Cell2 next = t + 1 < c.visits.size() ? c.visits[t + 1] : Cell2{0, 0};
            // The table has no visit after the last turn, so that turn checks the mover's position
            // but not its arrow.
            if (t + 1 < c.visits.size()) {
                const Vector3 towards = CellCentre(x0 + next.x, 5 + next.z) - at;
                EXPECT_TRUE(Near(arrow->lastDirection, towards));
                ASSERT_TRUE(arrow->previewIcon->activeSelf());
                // The arrow floats halfway to the next cell, 0.55 above the mover's centre. Its
                // position is checked after the mover has stopped, so it has to be computed from
                // the new cell and not from the one just left.
                EXPECT_TRUE(Near(arrow->previewIcon->transform().position(), at + towards * 0.5f + Vector3{0, 0.55f, 0}));
                // ArrowEuler supplies the expected orientation here; its angles are checked
                // separately in ArrowHiddenWhileMovingAndTurnedToTheMove.
                const Vector3 want = Quaternion::Euler(MovementPreviewIcon::ArrowEuler(towards)) * Vector3::Up();
                EXPECT_TRUE(Near(arrow->previewIcon->transform().up(), want));
            }
        }
        // The next case builds its own hero and mover, so this pair has to go first, or the old
        // mover would still be acting in the turns of the next case.
        Object::Destroy(&hero->gameObject());
        Object::Destroy(&mover->gameObject());
        h.Step();
    }
}

// Checks the angles of ArrowEuler on their own first, then plays one turn to see the arrow
// disappear during the move and come back after it.
TEST_F(DispatchableEventsTest, ArrowHiddenWhileMovingAndTurnedToTheMove) {
    struct Case {
        Vector3 direction;
        float rollDegrees;  // z of the arrow's orientation
    };
    // The picture points up its own y; laid flat by x 90, a roll of 90 sends it to +z.
    const std::vector<Case> cases = {{{0, 0, 2}, 90}, {{2, 0, 0}, 0}, {{0, 0, -2}, 270}, {{-2, 0, 0}, 180}};
    for (const Case& c : cases) {
        Vector3 e = MovementPreviewIcon::ArrowEuler(c.direction);
        // Both orientations are applied to the same vector and the results compared, because
        // different Euler triples can describe one rotation.
        Vector3 want = Quaternion::Euler(90, 0, c.rollDegrees) * Vector3::Up();
        EXPECT_TRUE(Near(Quaternion::Euler(e) * Vector3::Up(), want)) << c.rollDegrees;
    }
    DispatchableEventMover* mover = nullptr;
    h.Build([&] {
        Layout({".", "."});
        mover = Mover(4, 4, {Direction::Right}, false);
        Hero(0, 0, Direction::Up);
    });
    Begin();
    // Step would play the turn to its end, and the hidden arrow can be seen only part way through,
    // so the input is sent directly.
    hero->ReceiveAxisInput(Direction::Up);
    // A count above zero means that end-of-turn events are under way: the hero has finished its
    // step and the mover is on its way.
    ASSERT_TRUE(h.StepUntil([&] { return TurnSequencer::lateEventCount > 0; }, 2));
    EXPECT_FALSE(mover->previewIcons[0]->previewIcon->activeSelf()) << "no arrow while the mover moves";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(mover->previewIcons[0]->previewIcon->activeSelf());
}

// The first turn takes the hero onto the mover at (1, 0) and on to (2, 0) with it. In the second
// the hero steps off to (2, 1) while the mover returns to (1, 0) alone.
TEST_F(DispatchableEventsTest, MoverCarriesTheHeroStandingOnItAndLeavesItBehindAfterwards) {
    DispatchableEventMover* mover = nullptr;
    h.Build([&] {
        Ground(0, 0);
        // There is no ground at (2, 0), so after the ride the hero is held up by the mover alone.
        // This cell is its way off.
        Ground(2, 1);
        mover = Mover(1, 0, {Direction::Right}, false);
        Hero(0, 0, Direction::Right);
    });
    Begin();
    hero->ReceiveAxisInput(Direction::Right);
    ASSERT_TRUE(h.StepUntil([&] { return TurnSequencer::lateEventCount > 0; }, 2));
    EXPECT_TRUE(mover->unitOnTop);
    // While riding, the hero keeps its place on the mover at every frame.
    const Vector3 offset = Pos() - mover->transform().position();
    int frames = 0;
    // The limit of 120 frames ends the loop even if the hero never becomes idle; Settle below
    // would then report it.
    for (; hero->playerState != UnitMovement::UnitState::Idle && frames < 120; ++frames) {
        EXPECT_TRUE(Near(Pos() - mover->transform().position(), offset)) << frames;
        h.Step();
    }
    // A hero put straight onto the target cell would be idle almost at once, so the frame count
    // tells a real ride from a jump to the end.
    EXPECT_GT(frames, 5) << "the ride takes the mover's time";
    ASSERT_TRUE(Settle());
    ExpectAt(2, 0);
    ExpectTurnClosed();
    ASSERT_TRUE(Step(Direction::Up));
    ExpectAt(2, 1);
    EXPECT_FALSE(mover->unitOnTop);
    // A one-direction path reverses after its single move, so the second action leads back to the
    // start.
    EXPECT_TRUE(Near(mover->transform().position(), Cell(1, 0, -1))) << "went back without the hero";
    ExpectTurnClosed();
}

// Checks the drawing against patternPositions: segment s starts at position s and lies flat,
// turned by its yaw. No turn is played.
TEST_F(DispatchableEventsTest, PathDrawingJoinsThePathOnTheGround) {
    struct Case {
        std::vector<Direction> pattern;
        bool loop;
        std::vector<float> yaws;
        bool markers;
    };
    // An open path of two directions has two segments and a marker at either end. A loop of two
    // directions has three positions and a third segment that starts at the last of them, and no
    // markers, since it has no ends.
    const std::vector<Case> cases = {{{Direction::Right, Direction::Up}, false, {90, 0}, true},
                                     {{Direction::Up, Direction::Right}, true, {0, 90, 270}, false},
                                     {{Direction::Left, Direction::Down}, false, {270, 180}, true}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        DispatchableEventMover* mover = nullptr;
        BlockPath* path = nullptr;
        h.Build([&] {
            mover = Mover(static_cast<int>(i) * 6, 0, c.pattern, c.loop);
            // The path starts out as a child of the mover and is expected to detach itself; if it
            // stayed a child, the drawing would travel with the mover.
            path = SceneObject::Create("Path", &mover->transform())->AddComponent<BlockPath>();
            path->BuildDefaultParts();
            mover->blockPath = path;
        });
        // Gives the path two frames to detach and lay out its parts before they are read.
        h.Step(2);
        EXPECT_EQ(path->transform().parent(), nullptr) << "stays on the ground while the mover moves";
        EXPECT_FALSE(path->skippedLine->activeSelf());
        EXPECT_EQ(path->startingPoint->activeSelf(), c.markers);
        EXPECT_EQ(path->finishingPoint->activeSelf(), c.markers);
        const auto& p = mover->patternPositions;
        if (c.markers) {
            EXPECT_NEAR(path->startingPoint->transform().position().x, p.front().x, 1e-4f);
            EXPECT_NEAR(path->finishingPoint->transform().position().z, p.back().z, 1e-4f);
        }
        ASSERT_EQ(path->segments.size(), c.yaws.size());
        for (std::size_t s = 0; s < c.yaws.size(); ++s) {
            const Transform& seg = path->segments[s]->transform();
            EXPECT_NEAR(seg.position().x, p[s].x, 1e-4f);
            EXPECT_NEAR(seg.position().z, p[s].z, 1e-4f);
            // Measures the angle between the two rotations, which avoids comparing Euler angles
            // that may be written differently for the same orientation.
            EXPECT_LT(Quaternion::Angle(seg.rotation(), Quaternion::Euler(90, c.yaws[s], 0)), 0.1f) << s;
            EXPECT_TRUE(path->segments[s]->GetComponent<SpriteRenderer>()->IsVisible());
        }
    }
}

// Follows one barrier through four attempts: a jump against it while raised, a step onto it while
// lowered, a step off it, and a step back that it blocks.
TEST_F(DispatchableEventsTest, BarrierStartsUpBlocksWaitsForTheHeroToLeaveAndRisesAgain) {
    DispatchableEventBarrier* barrier = nullptr;
    LateEventCountdown* countdown = nullptr;
    h.Build([&] {
        Layout({"... ."});  // x = 0..2 and 4; the barrier fills x = 3
        barrier = Block<DispatchableEventBarrier>(3, 0);
        // The two heights checked below are 2 apart: lowered at -1, level with the ground blocks,
        // and raised at 1, where it stands in the hero's way.
        barrier->elevationLevel = 2;
        barrier->duration = 0.2f;
        countdown = barrier->gameObject().AddComponent<LateEventCountdown>();
        countdown->startingCount = -1;
        Hero(0, 0, Direction::Right);
    });
    Begin();
    EXPECT_TRUE(barrier->activated) << "a negative starting count starts it up";
    EXPECT_NEAR(barrier->transform().position().y, 1, 1e-4f);

    // Raised, it turns the jump's landing back: the hero bonks and settles one cell short.
    const int bonks = bonk.raised;
    // A jump covers three cells, so from x = 0 it aims at x = 3, the cell of the barrier.
    ASSERT_TRUE(Jump());
    ExpectAt(2, 0);
    EXPECT_EQ(bonk.raised - bonks, 1);
    ExpectTurnClosed();
    EXPECT_FALSE(barrier->activated) << "acted at the end of the turn";

    // The refused flag concerns the hero's step, counted through impossible.raised. A barrier that
    // stays down because the hero stands on it shows up in upAfter instead.
    struct Turn {
        Direction step;
        int x;
        bool refused;
        bool upAfter;
    };
    const std::vector<Turn> turns = {
        {Direction::Right, 3, false, false},  // onto the lowered barrier: it refuses to rise under the hero
        {Direction::Right, 4, false, true},   // off it: it rises at the end of this very turn
        {Direction::Left, 4, true, true},     // raised, it blocks the step back
    };
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(i);
        const int refusedBefore = impossible.raised;
        ASSERT_TRUE(Step(turns[i].step));
        // Waits longer than the barrier's duration of 0.2, so a movement still running would be
        // over before the height is read.
        h.StepSeconds(0.3f);
        ExpectAt(turns[i].x, 0);
        EXPECT_EQ(impossible.raised - refusedBefore, turns[i].refused ? 1 : 0);
        // After the blocked step the barrier is still up, so an attempt that goes nowhere must not
        // make it act.
        EXPECT_EQ(barrier->activated, turns[i].upAfter);
        EXPECT_NEAR(barrier->transform().position().y, turns[i].upAfter ? 1 : -1, 1e-4f);
        ExpectTurnClosed();
    }
    // Two of the three steps moved the hero. The refused one is not counted, and neither is the
    // opening jump.
    EXPECT_EQ(hero->resources->steps, 2);
}

// The piece covers (3, 0) and (4, 0) and makes a quarter turn around (3, 0) at the end of each of
// the three turns, whether the hero is on it or not.
TEST_F(DispatchableEventsTest, TurningPieceCarriesAndTurnsTheHeroAcrossItsCells) {
    DispatchableEventTetris* piece = nullptr;
    h.Build([&] {
        Ground(3, 1);
        Ground(1, 0);
        SceneObject* pivot = SceneObject::Create("Piece");
        pivot->transform().SetPosition(Cell(3, 0, -1));
        piece = pivot->AddComponent<DispatchableEventTetris>();
        piece->duration = 0.2f;
        piece->rotationType = RotationType::Clockwise;
        pivot->AddComponent<LateEventCountdown>();
        // Both cells are children of the pivot, so turning it moves them. Each has its own
        // SubEventBlockCaller, because the hero steps on the cells and the pivot object is no
        // block itself.
        for (int x : {3, 4}) {
            SceneObject* cell = Ground(x, 0);
            cell->transform().SetParent(&pivot->transform(), true);
            cell->AddComponent<SubEventBlockCaller>();
        }
        Hero(3, 1, Direction::Down);
    });
    Begin();
    struct Turn {
        Direction step;
        int x, z;
        Direction facing;
        bool riding;
    };
    // A clockwise quarter turn takes an offset (x, z) from the pivot to (z, -x). The outer cell
    // therefore goes from (1, 0) to (0, -1), which is (3, -1) on the stage, and then to (-1, 0),
    // which is (2, 0) and where the hero ends its second turn.
    const std::vector<Turn> turns = {
        {Direction::Down, 3, 0, Direction::Left, true},   // onto the pivot cell: turned from Down to Left
        {Direction::Down, 2, 0, Direction::Left, true},   // onto the other cell, now at (3,-1): carried round
        {Direction::Left, 1, 0, Direction::Left, false},  // off the piece: left where it stepped
    };
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Step(turns[i].step));
        ExpectAt(turns[i].x, turns[i].z);
        EXPECT_EQ(hero->facingDirection, turns[i].facing);
        // Adding 360 before the remainder brings a negative angle into the positive range, so -90
        // and 270 compare as equal.
        EXPECT_NEAR(std::fmod(hero->transform().eulerAngles().y + 360.0f, 360.0f),
                    DirectionUtil::GetAngleByDirection(turns[i].facing), 0.5f);
        // Riding is done by parenting: the hero hangs from the piece while on it and must be
        // released on stepping off, or the third rotation would swing it away from (1, 0).
        EXPECT_EQ(hero->transform().parent() == &piece->transform(), turns[i].riding);
        ExpectTurnClosed();
    }
    EXPECT_NEAR(piece->transform().eulerAngles().y, 270, 0.5f) << "three quarter turns";
}

}  // namespace
