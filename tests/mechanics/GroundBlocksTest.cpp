/*
 * Checks the ground blocks that react to the hero stepping on or off them: push, warp, break and
 * spin blocks, and sub-blocks that pass the event on to a parent. The tests build a stage inside
 * h.Build, call Begin, move the hero and then compare its cell, its facing and the shared counters
 * for started movements, resets and sounds. A recurring demand is that a block closes the turn
 * once its reaction is over and does not react again to a hero that stays on it. Tests with
 * several cases keep adding to one stage, so they place the cases apart and compare counters by
 * difference.
 */
#include "mechanics/BlockLooks.hpp"
#include "mechanics/EventBlockBreak.hpp"
#include "mechanics/EventBlockPush.hpp"
#include "mechanics/EventBlockSpin.hpp"
#include "mechanics/EventBlockWarp.hpp"
#include "mechanics/SubEventBlockCaller.hpp"
#include "mechanics/WarpBlocksController.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/mechanics/MechanicsFixture.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

using State = UnitMovement::UnitState;

class GroundBlocksTest : public MechanicsFixture {};

// One push block of a case; its cell is relative to the strip of that case.
struct PushAt {
    int x, z;
    Direction direction;
    int force;
};

// The end cell is relative to the strip as well, and it and endFacing are read only when the hero
// does not fall.
struct PushCase {
    const char* name;
    std::vector<std::string> rows;  // '.' ground, '#' wall, ' ' hole; the hero starts at (0, 0)
    std::vector<PushAt> pushes;     // on ground cells of the rows
    Direction step;                 // the player's one step, onto the first push block
    int endX, endZ;
    Direction endFacing;
    int pushesPlayed;  // movements started by blocks after the player's step
    bool falls;
};

// Runs each strip with a single step by the player; whatever movement follows is the work of the
// blocks.
TEST_F(GroundBlocksTest, PushesMoveAsFarAsThePathAllowsWithoutCountingSteps) {
    // In the chained case the step reaches (1, 0), the first push leads to (3, 0), the second to
    // (3, 1) and the third to (2, 1), which makes three pushes. With force 3 and the wall at x =
    // 4, the push from x = 1 ends after two cells at x = 3. A push blocked in its first cell still
    // counts as one movement.
    const std::vector<PushCase> cases = {
        {"force 3, wall in the third cell", {"....#"}, {{1, 0, Direction::Right, 3}}, Direction::Right, 3, 0,
         Direction::Right, 1, false},
        {"force 2, wall in the first cell: a hop in place", {"..#"}, {{1, 0, Direction::Right, 2}}, Direction::Right, 1,
         0, Direction::Right, 1, false},
        {"force 1 turns the hero", {"..", ".."}, {{1, 0, Direction::Up, 1}}, Direction::Right, 1, 1, Direction::Up, 1,
         false},
        {"chained: right 2 onto up 1, onto left 1",
         {"....", "...."},
         {{1, 0, Direction::Right, 2}, {3, 0, Direction::Up, 1}, {3, 1, Direction::Left, 1}},
         Direction::Right, 2, 1, Direction::Left, 3, false},
        {"into a hole", {"..  ."}, {{1, 0, Direction::Right, 2}}, Direction::Right, 3, 0, Direction::Right, 1, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PushCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const int z0 = static_cast<int>(i) * 10;  // each case on its own strip of the stage
        h.Build([&] {
            for (std::size_t z = 0; z < c.rows.size(); ++z)
                for (std::size_t x = 0; x < c.rows[z].size(); ++x) {
                    const char ch = c.rows[z][x];
                    const int cx = static_cast<int>(x), cz = z0 + static_cast<int>(z);
                    bool pushed = false;
                    // A push block takes the place of the ground in its cell, so the character in
                    // the rows is skipped there; otherwise two blocks would share the cell.
                    for (const PushAt& p : c.pushes)
                        if (p.x == cx && p.z + z0 == cz) {
                            auto* b = Block<EventBlockPush>(cx, cz);
                            b->direction = p.direction;
                            b->force = p.force;
                            pushed = true;
                        }
                    if (pushed) continue;
                    if (ch == '.') Ground(cx, cz);
                    if (ch == '#') Wall(cx, cz);
                }
            Hero(0, z0, Direction::Right);
        });
        Begin();
        // The counters run on from case to case, so the values before the step are kept and only
        // the difference is checked.
        const int movesBefore = startMove.raised;
        const int resetsBefore = resets;
        hero->ReceiveAxisInput(c.step);
        if (c.falls) {
            // A falling hero does not come to rest in a cell, so this branch waits a fixed time
            // instead of calling Settle.
            h.StepSeconds(2);
            EXPECT_EQ(resets - resetsBefore, 1);
            EXPECT_LT(Pos().y, -30);
        } else {
            ASSERT_TRUE(Settle());
            ExpectAt(c.endX, z0 + c.endZ);
            EXPECT_EQ(hero->facingDirection, c.endFacing);
            EXPECT_NEAR(hero->transform().eulerAngles().y, DirectionUtil::GetAngleByDirection(c.endFacing), 0.5f);
            ExpectTurnClosed();
            // Standing still on the last block after its own push must not enter it again.
            h.StepSeconds(0.5f);
            ExpectAt(c.endX, z0 + c.endZ);
        }
        // The added one is the player's own step. The chained case therefore has to show four
        // movements while the step count stays at 1.
        EXPECT_EQ(startMove.raised - movesBefore, 1 + c.pushesPlayed);
        EXPECT_EQ(hero->resources->steps, 1) << "pushes are not steps";
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

// The blocks are built facing Up and get their final direction from SetDirection after Begin, so
// the icon has to follow a change made during play.
TEST_F(GroundBlocksTest, PushIconShowsForceAndPointsThePushDirection) {
    struct Case {
        int force;
        Direction direction;
        const char* sprite;
        float yaw;
    };
    // Forces above 3 share the picture of 3, as the case with 5 shows. The yaw is 0 for Right and
    // grows clockwise, so Down is 90, Left 180 and Up 270.
    const std::vector<Case> cases = {{1, Direction::Up, "arrow-1", 270},
                                     {2, Direction::Right, "arrow-2", 0},
                                     {3, Direction::Down, "arrow-3", 90},
                                     {5, Direction::Left, "arrow-3", 180}};
    std::vector<EventBlockPush*> blocks;
    h.Build([&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            auto* b = Block<EventBlockPush>(static_cast<int>(i) * 2, 0);
            b->force = cases[i].force;
            b->direction = Direction::Up;
            b->iconRenderer = BlockLooks::AddTopIcon(b->gameObject(), "");
            blocks.push_back(b);
        }
    });
    Begin();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        blocks[i]->SetDirection(cases[i].direction);
        EXPECT_EQ(blocks[i]->iconRenderer->sprite, cases[i].sprite);
        Vector3 e = blocks[i]->iconRenderer->transform().localEulerAngles();
        // With x at 90 the y and z angles turn about the same axis, so one orientation has many
        // Euler forms. Passing the expected one through a quaternion gives it the form in which
        // the icon's angles are read back.
        Vector3 want = Quaternion::Euler(90, cases[i].yaw, 0).EulerAngles();
        EXPECT_TRUE(Vector3::Approximately(e, want, 0.05f)) << i;
        EXPECT_NE(blocks[i]->gameObject().name.find(" (Push)"), std::string::npos);
    }
}

// Adds a stage with a linked pair of warp blocks and one warp block that belongs to no pair.
class WarpTest : public GroundBlocksTest {
protected:
    EventBlockWarp* a = nullptr;
    EventBlockWarp* b = nullptr;
    EventBlockWarp* lonely = nullptr;
    WarpBlocksController* controller = nullptr;

    // Row z = 0: ground, warp A, ground, ground, warp B, ground; z = 1 ground above all; an unpaired
    // warp block at (6, 0).
    void BuildStage() {
        h.Build([&] {
            Layout({"   .   ", "......."});
            Ground(0, 0);
            Ground(2, 0);
            Ground(5, 0);
            a = Block<EventBlockWarp>(1, 0);
            b = Block<EventBlockWarp>(4, 0, 0.5f);  // standing higher: the hero keeps its own height
            lonely = Block<EventBlockWarp>(6, 0);
            a->BuildGroupLooks();
            b->BuildGroupLooks();
            controller = SceneObject::Create("Warps")->AddComponent<WarpBlocksController>();
            controller->warpGroup = WarpGroup::Red;
            // Links both directions with one call; the third warp block is left out on purpose so
            // that it has no target.
            controller->SetPair(a, b);
            Hero(0, 0, Direction::Right);
        });
        Begin();
    }
};

// One walk over the pair covers a warp from either side, arrivals, departures and re-entry. A hero
// that arrives by warp must not be sent back, yet stepping off and on again has to warp it once
// more.
TEST_F(WarpTest, WarpsBothWaysWithoutBouncingBackAndAgainAfterSteppingOff) {
    BuildStage();
    EXPECT_TRUE(a->groupRed->activeSelf());
    EXPECT_FALSE(a->groupBlue->activeSelf());
    EXPECT_FALSE(b->groupGreen->activeSelf());
    EXPECT_NE(a->gameObject().name.find(" (Warp)"), std::string::npos);

    struct Move {
        Direction step;
        int x, z;
        bool warped;
    };
    const std::vector<Move> moves = {
        {Direction::Right, 4, 0, true},   // onto A: off to B, and it stays there
        {Direction::Up, 4, 1, false},     // off B
        {Direction::Down, 1, 0, true},    // back onto B: to A
        {Direction::Left, 0, 0, false},   // off A
        {Direction::Right, 4, 0, true},   // onto A again: to B again
        {Direction::Right, 5, 0, false},  // off B to plain ground
        {Direction::Left, 1, 0, true},    // onto B from the other side
    };
    int warps = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Step(moves[i].step));
        h.StepSeconds(0.5f);  // time for a wrong bounce back
        // The height is 0 on both warps, although B stands half a unit higher than A.
        ExpectAt(moves[i].x, moves[i].z, 0);
        ExpectTurnClosed();
        if (moves[i].warped) ++warps;
        // Expects one sound for each warp so far, so an unwanted second warp would show here even
        // if it ended in the right cell.
        EXPECT_EQ(static_cast<int>(sounds.size()), warps);
        // Checks that the hero is back at full size when the turn is over.
        EXPECT_NEAR(hero->transform().localScale().x, 1, 1e-3f);
    }
    // A warp adds no step: seven moves give seven steps, four of them with a warp.
    EXPECT_EQ(hero->resources->steps, static_cast<int>(moves.size()));
    // The flag marks the warp the hero arrived on and is cleared when it leaves. The last move
    // entered B and ended on A, so A is the one still marked.
    EXPECT_TRUE(a->used) << "the hero stands on A where it arrived";
    EXPECT_FALSE(b->used) << "the hero left B after arriving there";
}

// Without a partner there is nothing to wait for, so the block itself has to let the turn end; the
// hero stays where it stepped.
TEST_F(WarpTest, AWarpWithoutAPairEndsTheTurn) {
    BuildStage();
    // Puts the hero next to the unpaired block by hand, which spares the walk past the pair.
    hero->transform().SetPosition(Cell(5, 0));
    ASSERT_TRUE(Step(Direction::Right));
    ExpectAt(6, 0);
    ExpectTurnClosed();
    EXPECT_TRUE(sounds.empty());
}

struct BreakCase {
    const char* name;
    bool leaveByJump;
    std::vector<Direction> wayBack;  // steps that end in the hole
};

// Steps onto the block, leaves it, and then walks back to show that the cell is really open.
TEST_F(GroundBlocksTest, BreakBlocksCrumbleWhenLeftAndLeaveAHole) {
    // The block is at z = 1. A step off ends at z = 2, one step from the hole; a jump ends at z =
    // 4, so the way back passes 3 and 2 before the hole.
    const std::vector<BreakCase> cases = {
        {"stepped off", false, {Direction::Down}},
        {"jumped off", true, {Direction::Down, Direction::Down, Direction::Down}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BreakCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const int x = static_cast<int>(i) * 3;
        EventBlockBreak* block = nullptr;
        ParticleSystem* fx = nullptr;
        SpriteRenderer* crack = nullptr;
        h.Build([&] {
            // Leaves out z = 1, which belongs to the break block; plain ground there would catch
            // the hero after the break.
            for (int z : {0, 2, 3, 4}) Ground(x, z);
            block = Block<EventBlockBreak>(x, 1);
            BlockLooks::AddCellMesh(block->gameObject(), BlockLooks::Solid("Break", BlockLooks::BREAK));
            crack = BlockLooks::AddTopIcon(block->gameObject(), "crumble");
            fx = block->gameObject().AddComponent<ParticleSystem>();
            fx->playOnAwake = false;
            block->breakFX = fx;
            Hero(x, 0, Direction::Up);
        });
        Begin();
        // Clears what was recorded before, so that the single sound expected later belongs to this
        // block.
        sounds.clear();
        ASSERT_TRUE(Step(Direction::Up));
        ExpectAt(x, 1);
        ExpectTurnClosed();
        // Arriving must not break the block; it gives way when the hero leaves.
        EXPECT_FALSE(block->broken());
        ASSERT_TRUE(c.leaveByJump ? Jump() : Step(Direction::Up));
        ExpectAt(x, c.leaveByJump ? 4 : 2);
        ExpectTurnClosed();
        EXPECT_TRUE(block->broken());
        // The collider and the visible parts go at once while the object stays for its particles,
        // so the hole is open before the object is removed.
        EXPECT_FALSE(block->boxCollider->enabled());
        EXPECT_FALSE(block->meshRenderer->enabled());
        EXPECT_FALSE(crack->enabled()) << "the cracks go with the block, not seconds later";
        EXPECT_TRUE(fx->isPlaying());
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_NE(sounds[0].find(":shatter"), std::string::npos);

        // The reference turns false once its object is destroyed. The plain block pointer must not
        // be used after the wait below.
        Ref<SceneObject> gone(&block->gameObject());
        h.StepSeconds(EventBlockBreak::REMOVE_DELAY + 0.2f);
        EXPECT_FALSE(gone) << "removed after its effects";

        const int resetsBefore = resets;
        // Plays all steps but the last to their end. The last one is sent as raw input, since the
        // hero falls instead of settling in a cell.
        for (std::size_t s = 0; s + 1 < c.wayBack.size(); ++s) ASSERT_TRUE(Step(c.wayBack[s]));
        hero->ReceiveAxisInput(c.wayBack.back());
        h.StepSeconds(1.5f);
        EXPECT_EQ(resets - resetsBefore, 1) << "the hole makes the hero fall";
        EXPECT_LT(Pos().y, -30);
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

// Checks the block's look, its idle animation, one spin on arrival, and the pause of the animation
// while the hero is on it.
TEST_F(GroundBlocksTest, SpinBlocksTurnTheHeroInPlace) {
    struct Case {
        RotationType type;
        Direction facingAfter;  // the hero arrives facing Right
        const char* sprite;
        bool iconTurns;
    };
    // Both turning types use the same picture and are told apart by their material. Flip reverses
    // the hero, uses the clockwise material and has an icon that stands still.
    const std::vector<Case> cases = {{RotationType::Clockwise, Direction::Down, "spin-cw", true},
                                     {RotationType::CounterClockwise, Direction::Up, "spin-cw", true},
                                     {RotationType::Flip, Direction::Left, "flip", false}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(static_cast<int>(c.type));
        const int z = static_cast<int>(i) * 3;
        EventBlockSpin* spin = nullptr;
        h.Build([&] {
            Ground(0, z);
            Ground(2, z);
            spin = Block<EventBlockSpin>(1, z);
            BlockLooks::AddCellMesh(spin->gameObject(), Material());
            spin->iconRenderer = BlockLooks::AddTopIcon(spin->gameObject(), "");
            spin->rotationType = c.type;
            Hero(0, z, Direction::Up);
        });
        Begin();
        EXPECT_EQ(spin->iconRenderer->sprite, c.sprite);
        const std::string wantMaterial = c.type == RotationType::CounterClockwise ? "SpinCounterClockwise" : "SpinClockwise";
        EXPECT_EQ(spin->meshRenderer->material.name, wantMaterial);

        Quaternion before = spin->iconRenderer->transform().localRotation();
        h.Step(5);
        // More than one degree within five frames counts as turning, which leaves room for
        // rounding in an icon that stands still.
        const bool turned = Quaternion::Angle(before, spin->iconRenderer->transform().localRotation()) > 1;
        EXPECT_EQ(turned, c.iconTurns);

        const int movesBefore = startMove.raised;
        ASSERT_TRUE(Step(Direction::Right));
        ExpectAt(1, z);
        EXPECT_EQ(hero->facingDirection, c.facingAfter);
        EXPECT_NEAR(hero->transform().eulerAngles().y, DirectionUtil::GetAngleByDirection(c.facingAfter), 0.5f);
        // The player's step and the spin each start one movement, so a third would mean that the
        // block reacted to its own spin.
        EXPECT_EQ(startMove.raised - movesBefore, 2) << "one step, one spin, and no second spin";
        ExpectTurnClosed();

        before = spin->iconRenderer->transform().localRotation();
        h.Step(5);
        EXPECT_LT(Quaternion::Angle(before, spin->iconRenderer->transform().localRotation()), 0.01f)
            << "the mark waits while the hero stands on it";
        // Leaving has to clear unitOnTop, which would otherwise still report a hero on the empty
        // block.
        ASSERT_TRUE(Step(Direction::Right));
        EXPECT_FALSE(spin->unitOnTop);
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

// Covers three kinds of sub-block: one whose parent is a push block, one without a parent, and one
// whose parent is itself a sub-block without a parent. The last two have no block that could act,
// so the turn has to end without one.
TEST_F(GroundBlocksTest, SubBlocksForwardToAUsableParentOrEndTheTurn) {
    SubEventBlockCaller* forwarding = nullptr;
    SubEventBlockCaller* orphan = nullptr;
    SubEventBlockCaller* chained = nullptr;
    int entered = 0, exited = 0;
    h.Build([&] {
        Layout({".", "..."});
        // The parent is given no place on the stage; the hero reaches it through the sub-block at
        // (1, 0) alone.
        auto* push = SceneObject::Create("PushPiece")->AddComponent<EventBlockPush>();
        push->direction = Direction::Up;
        forwarding = Block<SubEventBlockCaller>(1, 0);
        forwarding->parentEventBlock = push;
        // The sub-block runs its own callbacks besides forwarding. One step gives one enter and
        // one exit, because the push takes the hero off again.
        forwarding->enterEvent.push_back([&] { ++entered; });
        forwarding->exitEvent.push_back([&] { ++exited; });
        orphan = Block<SubEventBlockCaller>(3, 1);
        chained = Block<SubEventBlockCaller>(4, 1);
        chained->parentEventBlock = orphan;
        Hero(0, 0, Direction::Right);
    });
    Begin();
    ASSERT_TRUE(Step(Direction::Right));
    ExpectAt(1, 1);  // the parent push block pushed
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
    ExpectTurnClosed();
    // Moves the hero by hand to the last ground cell before the two sub-blocks at x = 3 and x = 4.
    hero->transform().SetPosition(Cell(2, 1));
    for (Direction d : {Direction::Right, Direction::Right}) {
        ASSERT_TRUE(Step(d));
        ExpectTurnClosed();
    }
    ExpectAt(4, 1);
}

}  // namespace
