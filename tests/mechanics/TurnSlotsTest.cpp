// Every call into a turn leads to exactly one end of its slot. These pin down the ends that come from
// a piece being destroyed mid-action, and that a doubled or a missing end is reported, not silent.
#include <functional>

#include "core/TurnSequencer.hpp"
#include "mechanics/DispatchableEventBarrier.hpp"
#include "mechanics/DispatchableEventMover.hpp"
#include "mechanics/DispatchableEventTetris.hpp"
#include "mechanics/LateEventCountdown.hpp"
#include "mechanics/SubEventBlockCaller.hpp"
#include "tests/mechanics/MechanicsFixture.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

class TurnSlotsTest : public MechanicsFixture {
protected:
    // A piece at (4, 0) that acts at the end of every turn; the hero steps on plain ground elsewhere.
    SceneObject* Piece(const std::string& kind) {
        SceneObject* piece = nullptr;
        if (kind == "mover") {
            auto* m = Block<DispatchableEventMover>(4, 0);
            m->movementPattern = {Direction::Right};
            m->duration = 0.5f;
            piece = &m->gameObject();
        } else if (kind == "barrier") {
            auto* b = Block<DispatchableEventBarrier>(4, 0);
            b->elevationLevel = 2;
            b->duration = 0.5f;
            piece = &b->gameObject();
        } else {
            piece = SceneObject::Create("Turner");
            piece->transform().SetPosition(Cell(4, 0, -1));
            auto* t = piece->AddComponent<DispatchableEventTetris>();
            t->duration = 0.5f;
            SceneObject* cell = Ground(4, 0);
            cell->transform().SetParent(&piece->transform(), true);
            cell->AddComponent<SubEventBlockCaller>();
        }
        piece->AddComponent<LateEventCountdown>();
        return piece;
    }
};

TEST_F(TurnSlotsTest, APieceDestroyedMidActionStillEndsItsSlot) {
    for (const char* kind : {"mover", "barrier", "turner"}) {
        SCOPED_TRACE(kind);
        Log::Clear();
        SceneObject* piece = nullptr;
        h.Build([&] {
            Layout({".", "."});
            piece = Piece(kind);
            Hero(0, 0, Direction::Up);
        });
        Begin();
        hero->ReceiveAxisInput(Direction::Up);
        ASSERT_TRUE(h.StepUntil([] { return TurnSequencer::lateEventCount > 0; }, 2)) << "the piece never acted";
        Object::Destroy(piece);
        EXPECT_TRUE(Settle(2)) << "the turn never closed";
        ExpectTurnClosed();
        EXPECT_FALSE(Log::Contains("no slot open"));
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

TEST_F(TurnSlotsTest, AnEndWithNoSlotOpenIsReportedNamingWhoCalledIt) {
    h.Build([&] {
        Layout({"."});
        Hero(0, 0, Direction::Up);
    });
    Begin();
    const std::function<void()> ends[] = {
        [this] { TurnSequencer::EndMovement(hero); },
        [this] { TurnSequencer::EndSequence(hero); },
        [this] { TurnSequencer::EndLateEvent(hero); },
    };
    for (const auto& end : ends) {
        Log::Clear();
        // A log line in the release build, an assertion in the checked one.
        EXPECT_DEBUG_DEATH(end(), "ended twice");
#ifdef NDEBUG
        EXPECT_TRUE(Log::Contains("'Hero' called End")) << Log::Entries().back().message;
        TurnSequencer::ResetData();
        TurnSequencer::SubscribePlayer(hero);
#endif
    }
}

// A piece whose animation never ends holds its slot for ever: the hero reports the stalled turn.
TEST_F(TurnSlotsTest, ATurnLeftOpenIsReportedNamingThePiecesItCalled) {
    ScriptedEvent* stuck = nullptr;
    h.Build([&] {
        Layout({".", "."});
        SceneObject* o = SceneObject::Create("Stuck piece");
        stuck = o->AddComponent<ScriptedEvent>();
        stuck->seconds = 1e6f;
        o->AddComponent<LateEventCountdown>();
        Hero(0, 0, Direction::Up);
    });
    Begin();
    hero->ReceiveAxisInput(Direction::Up);
    EXPECT_DEBUG_DEATH(h.StepSeconds(static_cast<float>(TurnSequencer::STALLED_SECONDS) + 1), "never ended");
#ifdef NDEBUG
    EXPECT_TRUE(Log::Contains("the turn has been open for 30 s"));
    EXPECT_TRUE(Log::Contains("1 late event(s) still open; the turn called 'Stuck piece'"));
    EXPECT_EQ(Log::Count("the turn has been open"), 1);  // once per turn
#endif
}

}  // namespace
