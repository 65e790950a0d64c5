/*
 * Plays whole turns on small hand-laid stages to check the pieces that act at the start or end of
 * a turn: countdowns, swapping blocks, a switch with its plate, and an icon with two looks. A test
 * builds its stage, calls Begin, sends the hero an input and lets the turn settle before reading
 * results. Scripted events stand in for real late actions, with a set duration and a switch for
 * refusing, and count how often they acted and ended. Those counts show whether the hero was held
 * for exactly as long as some animation was running.
 */
#include "mechanics/BlockLooks.hpp"
#include "mechanics/LateEventCountdown.hpp"
#include "mechanics/LateEventSwitch.hpp"
#include "mechanics/SwapIcon.hpp"
#include "mechanics/SwapperBlockController.hpp"
#include "mechanics/SwitchButton.hpp"
#include "mechanics/SyncEventCountdown.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/mechanics/MechanicsFixture.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

using State = UnitMovement::UnitState;

class TurnPiecesTest : public MechanicsFixture {
protected:
    bool PlayTurn(int turn) { return Step(turn % 2 == 0 ? Direction::Up : Direction::Down); }

    // Plays frames until the hero is idle; at every frame of the late phase the hero must still be
    // busy exactly while some scripted event has not ended.
    void SettleCheckingRelease(const std::vector<ScriptedEvent*>& events) {
        auto allEnded = [&] {
            // An event that refuses a turn does not raise acted, so it cannot hold up this check.
            // An event still animating has acted once more than it has ended.
            for (ScriptedEvent* e : events)
                if (e->ended < e->acted) return false;
            return true;
        };
        // The cap of 600 frames turns a hero that is never released into a failed assertion below
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && hero->playerState != State::Idle; ++frame) {
            h.Step();
            // No sequence left while the hero is still Moving marks the late phase. The check
            // follows each single frame, so holding the hero even one frame too long is caught.
            if (TurnSequencer::sequenceCount == 0 && hero->playerState == State::Moving) {
                ASSERT_FALSE(allEnded()) << "the hero is held after every animation ended (frame " << frame << ")";
            }
        }
        ASSERT_EQ(hero->playerState, State::Idle);
        EXPECT_TRUE(allEnded()) << "the hero was released before the last animation ended";
        ExpectTurnClosed();
    }
};

TEST_F(TurnPiecesTest, LateCountdownsActOnTheirScheduleAndRetryRefusals) {
    struct Case {
        const char* name;
        int startingCount, cooldown;
        std::vector<int> refusedTurns;
        std::vector<int> actingTurns;  // of turns 1..8
    };
    // The first action is due on turn startingCount + 1, and the next ones follow cooldown turns
    // after the last action. Starting 2 with cooldown 3 gives turns 3 and 6, with 9 past the end.
    // A refusal is retried on the next turn and shifts the rest: due on 2 but refused, the
    // fourth-from-first schedule of 2, 4, 6 becomes 3, 5, 7.
    const std::vector<Case> cases = {
        {"starting 1, cooldown 2", 1, 2, {}, {2, 4, 6, 8}},
        {"starting 0, cooldown 1", 0, 1, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"starting 2, cooldown 3", 2, 3, {}, {3, 6}},
        {"refused twice, then every third", 0, 3, {1, 2}, {3, 6}},
        {"refused at its due turn, then every other", 1, 2, {2}, {3, 5, 7}},
    };
    std::vector<ScriptedEvent*> events;
    h.Build([&] {
        Layout({".", "."});
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SceneObject* o = SceneObject::Create(cases[i].name);
            events.push_back(o->AddComponent<ScriptedEvent>());
            // Durations run from 0.1 to 0.5 s, so events acting on the same turn end at different
            // times and the hero has to wait for the longest.
            events.back()->seconds = 0.1f * static_cast<float>(i + 1);
            auto* c = o->AddComponent<LateEventCountdown>();
            c->startingCount = cases[i].startingCount;
            c->cooldown = cases[i].cooldown;
        }
        Hero(0, 0, Direction::Up);
    });
    Begin();
    std::vector<std::vector<int>> acting(cases.size());
    for (int turn = 1; turn <= 8; ++turn) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const auto& r = cases[i].refusedTurns;
            // Set before the input, so the refusal is already in place when the countdown asks
            // during this turn.
            events[i]->accept = std::find(r.begin(), r.end(), turn) == r.end();
        }
        std::vector<int> before;
        for (ScriptedEvent* e : events) before.push_back(e->acted);
        // Up on odd turns and down on even ones keeps the hero on the two cells of the column, so
        // each input is a move that can be made.
        hero->ReceiveAxisInput(turn % 2 ? Direction::Up : Direction::Down);
        SettleCheckingRelease(events);
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (events[i]->acted > before[i]) acting[i].push_back(turn);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(acting[i], cases[i].actingTurns) << cases[i].name;
}

TEST_F(TurnPiecesTest, CustomMaterialGoesOnEveryMeshOfTheCountdown) {
    MeshRenderer *own = nullptr, *child = nullptr;
    h.Build([&] {
        SceneObject* o = SceneObject::Create("Piece");
        o->AddComponent<ScriptedEvent>();
        own = BlockLooks::AddCellMesh(*o, Material());
        // A second mesh on a child object, to show that the material reaches below the object
        // holding the countdown.
        child = BlockLooks::AddCellMesh(*SceneObject::Create("Part", &o->transform()), Material());
        o->AddComponent<LateEventCountdown>()->customMaterial = Material("Countdown", Color{0.2f, 0.9f, 0.2f, 1});
        Hero(0, 0, Direction::Up);
    });
    Begin();
    EXPECT_EQ(own->material.name, "Countdown");
    EXPECT_EQ(child->material.name, "Countdown");
}

TEST_F(TurnPiecesTest, SwappersSwapBeforeTheHeroMovesSoOnlyTheOtherColourHolds) {
    SwapperBlockController* controller = nullptr;
    std::vector<SwapperBlock*> blocks;
    const std::vector<SwapGroup> row = {SwapGroup::Red, SwapGroup::Blue, SwapGroup::Red, SwapGroup::Red};
    h.Build([&] {
        SceneObject* o = SceneObject::Create("Swappers");
        controller = o->AddComponent<SwapperBlockController>();
        controller->activeColor = SwapGroup::Red;
        // Left at its default settings, it lets the controller swap on each of the three turns
        // played below.
        o->AddComponent<SyncEventCountdown>();
        for (std::size_t x = 0; x < row.size(); ++x) {
            SceneObject* cell = Ground(static_cast<int>(x), 0);
            // The blocks are placed under the controller's object and not handed to it in any
            // other way; the counts after Begin show that it sorted them by colour itself.
            cell->transform().SetParent(&o->transform(), true);
            BlockLooks::AddCellMesh(*cell, Material());
            auto* b = cell->AddComponent<SwapperBlock>();
            b->swapGroup = row[x];
            blocks.push_back(b);
        }
        Hero(0, 0, Direction::Right);
    });
    Begin();
    ASSERT_EQ(controller->redSwapperBlocks.size(), 3u);
    ASSERT_EQ(controller->blueSwapperBlocks.size(), 1u);
    auto solid = [&](std::size_t i) { return blocks[i]->boxCollider->enabled(); };
    EXPECT_TRUE(solid(0));
    EXPECT_FALSE(solid(1));
    EXPECT_EQ(blocks[1]->meshRenderer->material.name, "SwapOff");

    struct Move {
        int x;
        SwapGroup solidAfter;
        bool falls;
    };
    const std::vector<Move> moves = {
        {1, SwapGroup::Blue, false},  // red to blue: the blue block is solid by the time the hero lands
        {2, SwapGroup::Red, false},   // blue to red
        {3, SwapGroup::Blue, true},   // red to red: the red block is gone under the hero
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        // Red is solid at the start, so the three moves make blue, red and blue solid in turn. The
        // last one leads from red to red and finds its target already switched off.
        hero->ReceiveAxisInput(Direction::Right);
        // Swapped inside the call, before the hero's hop is played.
        EXPECT_EQ(controller->activeColor, m.solidAfter);
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(solid(i), row[i] == m.solidAfter) << i;
            EXPECT_EQ(blocks[i]->meshRenderer->material.name, row[i] == m.solidAfter ? "SwapOn" : "SwapOff");
        }
        // A falling hero does not come to rest on a cell, so a fixed time is played instead of
        // Settle. This move has to stay last, as the hero has no ground to go on from.
        if (m.falls) {
            h.StepSeconds(1.5f);
            EXPECT_EQ(resets, 1);
            EXPECT_LT(Pos().y, -30);
        } else {
            ASSERT_TRUE(Settle());
            ExpectAt(m.x, 0);
            ExpectTurnClosed();
        }
    }
}

class SwitchTest : public TurnPiecesTest {
protected:
    LateEventSwitch* sw = nullptr;
    SwitchButton* plate = nullptr;
    std::vector<ScriptedEvent*> listed;
    ScriptedEvent* everyTurn = nullptr;  // another late event of the stage, on its own countdown

    // The switch at (1, 0), plain cells left of it and above it, three walls on its right; the hero at (0, 0).
    void BuildStage(const std::vector<float>& durations, const std::vector<bool>& accepts) {
        h.Build([&] {
            Layout({". ###", " . "});
            SceneObject* s = Ground(1, 0);
            sw = s->AddComponent<LateEventSwitch>();
            SceneObject* p = SceneObject::Create("Plate", &s->transform());
            auto* volume = p->AddComponent<BoxCollider>();
            volume->isTrigger = true;
            // With a height of 0.9 around 1.45, the trigger reaches from 1.0 to 1.9 above the
            // plate's own origin.
            volume->center = {0, 1.45f, 0};
            volume->size = {1.6f, 0.9f, 1.6f};
            plate = p->AddComponent<SwitchButton>();
            plate->sounds = heard;
            plate->duration = 0.5f;
            std::vector<SceneObject*> targets;
            for (std::size_t i = 0; i < durations.size(); ++i) {
                SceneObject* t = SceneObject::Create("Listed");
                listed.push_back(t->AddComponent<ScriptedEvent>());
                listed.back()->seconds = durations[i];
                listed.back()->accept = accepts[i];
                targets.push_back(t);
            }
            sw->SetTargets(targets);
            SceneObject* other = SceneObject::Create("EveryTurn");
            everyTurn = other->AddComponent<ScriptedEvent>();
            everyTurn->seconds = 0.1f;
            // Its default settings make it act on each turn, so there is a late event to wait for
            // even when the switch lists nothing or its targets all refuse.
            other->AddComponent<LateEventCountdown>();
            BodiedHero(0, 0, Direction::Right);
        });
        Begin();
    }
    std::vector<ScriptedEvent*> AllEvents() const {
        auto all = listed;
        all.push_back(everyTurn);
        return all;
    }
    int ListedActions() const {
        int n = 0;
        for (ScriptedEvent* e : listed) n += e->acted;
        return n;
    }
};

TEST_F(SwitchTest, ReleasesTheHeroWhenTheLastAnimationEndsWhateverNumberActed) {
    struct Case {
        const char* name;
        std::vector<float> durations;
        std::vector<bool> accepts;
        int actingPerTurn;
    };
    // In the fourth case the 0.6 s event refuses, so only the 0.2 s one may hold the hero. In the
    // first and last, the 0.1 s event outside the switch is the only one left to wait for.
    const std::vector<Case> cases = {
        {"nothing listed", {}, {}, 0},
        {"one listed", {0.3f}, {true}, 1},
        {"two listed", {0.2f, 0.6f}, {true, true}, 2},
        {"two listed, the longer one refuses", {0.2f, 0.6f}, {true, false}, 1},
        {"two listed, both refuse", {0.2f, 0.6f}, {false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, and the pointers still held here belong to objects
        // destroyed at the end of the previous one.
        listed.clear();
        BuildStage(c.durations, c.accepts);

        hero->ReceiveAxisInput(Direction::Right);  // onto the switch
        SettleCheckingRelease(AllEvents());
        ExpectAt(1, 0);
        EXPECT_TRUE(sw->Active());
        EXPECT_EQ(ListedActions(), c.actingPerTurn) << "once at the end of the turn that ends on it";

        // A jump that bounces all the way back ends another turn on the switch: it acts again.
        hero->ReceiveJumpInput();
        SettleCheckingRelease(AllEvents());
        ExpectAt(1, 0);
        // The events keep their counts between turns, so two turns ending on the switch give twice
        // the number for one.
        EXPECT_EQ(ListedActions(), 2 * c.actingPerTurn);

        hero->ReceiveAxisInput(Direction::Up);  // off it
        SettleCheckingRelease(AllEvents());
        ExpectAt(1, 1);
        EXPECT_FALSE(sw->Active());
        EXPECT_EQ(ListedActions(), 2 * c.actingPerTurn) << "no action once the hero has left";
        // One action for each of the three turns, including the last, which ends off the switch:
        // this countdown does not depend on it.
        EXPECT_EQ(everyTurn->acted, 3);
        EXPECT_EQ(TurnSequencer::lateEventCount, 0) << "the late count balanced out exactly";

        // The next case builds its stage in the same harness. A hero, switch or countdown left
        // over from this one would take part in its turns and spoil the counts.
        Object::Destroy(&sw->gameObject());
        Object::Destroy(&hero->gameObject());
        for (ScriptedEvent* e : AllEvents()) Object::Destroy(&e->gameObject());
        h.Step();
    }
}

TEST_F(SwitchTest, CarriesTheHeroWhileOnItAndThePlateSinksAndClicksFromTheTop) {
    BuildStage({}, {});
    ASSERT_TRUE(Step(Direction::Right));
    // The switch becomes the hero's parent while the hero stands on it, and stepping off has to
    // clear that again.
    EXPECT_EQ(hero->transform().parent(), &sw->transform());
    // Slightly longer than the plate's duration of 0.5 s, so it has reached the bottom.
    h.StepSeconds(0.6f);
    EXPECT_NEAR(plate->transform().localPosition().y, SwitchButton::PRESSED_HEIGHT, 1e-4f);
    EXPECT_EQ(sounds, std::vector<std::string>{"Plate:click"});

    ASSERT_TRUE(Step(Direction::Left));
    EXPECT_EQ(hero->transform().parent(), nullptr);
    ASSERT_TRUE(Step(Direction::Right));  // back while the plate is still rising: no click
    EXPECT_EQ(sounds.size(), 1u);
    ASSERT_TRUE(Step(Direction::Left));
    // This wait is what sets the next step apart from the one before: the plate gets time to rise
    // fully, and only then does a press click again.
    h.StepSeconds(0.6f);
    EXPECT_NEAR(plate->transform().localPosition().y, 0, 1e-4f);
    ASSERT_TRUE(Step(Direction::Right));  // fully up again: it clicks
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(TurnPiecesTest, SwapIconSwapsBetweenItsTwoLooks) {
    SwapIcon* swap = nullptr;
    h.Build([&] {
        SceneObject* o = SceneObject::Create("Icon");
        auto* r = o->AddComponent<SpriteRenderer>("star", Color{1, 1, 0, 1});
        swap = o->AddComponent<SwapIcon>();
        swap->icon = r;
        swap->swappedSprite = "cross";
        swap->swappedTint = Color{0.5f, 0.5f, 0.5f, 1};
    });
    h.Step();
    // The test gives the icon only its swapped look. The star and its tint must be remembered by
    // SwapIcon itself before this call replaces them, or SwapOut would have nothing to return to.
    swap->SwapIn();
    EXPECT_EQ(swap->icon->sprite, "cross");
    EXPECT_FLOAT_EQ(swap->icon->color.r, 0.5f);
    swap->SwapOut();
    EXPECT_EQ(swap->icon->sprite, "star");
    EXPECT_FLOAT_EQ(swap->icon->color.g, 1.0f);
    EXPECT_TRUE(Log::Contains("Out"));
}

}  // namespace
