/*
 * Runs a turn through three counters, each of which triggers the next stage on reaching zero.
 * StartSequence opens the turn and calls the synchronised events; the last EndMovement makes the
 * hero check its landing; the last EndSequence calls the late events, or sets the hero idle when
 * there are none; the last EndLateEvent sets it idle. ResetData has to run before anything
 * registers, since it empties both event lists.
 */
#include "core/TurnSequencer.hpp"

#include <cassert>
#include <string>

#include "core/LateEventDispatcher.hpp"
#include "core/SyncEvent.hpp"
#include "core/UnitMovement.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"

namespace pobbin {

namespace {
std::vector<Ref<SyncEvent>> g_syncEvents;
std::vector<Ref<LateEventDispatcher>> g_lateEvents;

// The open turn, for the stall report: since when, and the names of the pieces it called.
struct OpenTurn {
    // Negative means that no turn is being timed.
    double since = -1;
    bool reported = false;
    // Names are kept as text, so the report can still list a piece destroyed since its call.
    std::vector<std::string> called;
};
OpenTurn g_turn;

std::string NameOf(const Component* c) {
    if (!c) return "a piece";
    return "'" + c->gameObject().name + "'";
}

void SetPlayerIdle() {
    g_turn = OpenTurn{};
    if (UnitMovement* hero = TurnSequencer::player.Get()) hero->playerState = UnitMovement::UnitState::Idle;
}

void ReportDoubledEnd(const char* what, const Component* who) {
    Log::Error("turn", NameOf(who) + " called " + what + " with no slot open: a turn slot was ended twice");
    assert(false && "a turn slot was ended twice");
}
}  // namespace

void TurnSequencer::ResetData() {
    g_turn = OpenTurn{};
    sequenceCount = 0;
    movementCount = 0;
    lateEventCount = 0;
    player.Reset();
    unitList.clear();
    g_syncEvents.clear();
    g_lateEvents.clear();
    syncEventList = nullptr;
    lateEventList = nullptr;
}

void TurnSequencer::SubscribePlayer(UnitMovement* unit) { player = unit; }
void TurnSequencer::SubscribeUnit(UnitMovement* unit) { unitList.emplace_back(unit); }

void TurnSequencer::SubscribeSyncEvent(SyncEvent* syncEvent) {
    syncEventList = &g_syncEvents;
    g_syncEvents.emplace_back(syncEvent);
}

void TurnSequencer::SubscribeLateEvent(LateEventDispatcher* lateEvent) {
    lateEventList = &g_lateEvents;
    g_lateEvents.emplace_back(lateEvent);
}

void TurnSequencer::StartSequence() {
    if (g_turn.since < 0) g_turn.since = Time::time;
    sequenceCount += 1;
    // One slot for the hero's own move, plus one per synchronised event below: with two events the
    // count is 3. The hero's slot keeps it above 0 while the events are being called.
    movementCount += 1;
    if (!syncEventList || syncEventList->empty()) return;
    // Count the whole set first, so an event that ends at once cannot bring the count to 0 early.
    movementCount += static_cast<int>(syncEventList->size());
    // Loops over a copy, so a registration made during a call cannot invalidate the iteration.
    auto events = *syncEventList;
    for (auto& e : events) {
        if (SyncEvent* s = e.Get()) {
            g_turn.called.push_back(NameOf(s));
            s->CallSyncEvent();
        } else {
            EndMovement();  // a destroyed mechanic cannot end its own slot
        }
    }
}

void TurnSequencer::StartMovement() { movementCount += 1; }

void TurnSequencer::EndMovement(const Component* who) {
    if (movementCount <= 0) ReportDoubledEnd("EndMovement", who);
    movementCount -= 1;
    if (movementCount > 0) return;
    movementCount = 0;
    // The landing check decides what follows: the sequence ends, a block takes over the turn, or
    // the hero falls.
    if (UnitMovement* hero = player.Get()) hero->AfterMoveCheck();
}

void TurnSequencer::EndSequence(const Component* who) {
    if (sequenceCount <= 0) ReportDoubledEnd("EndSequence", who);
    sequenceCount -= 1;
    if (sequenceCount > 0) return;
    sequenceCount = 0;
    if (lateEventList && !lateEventList->empty()) {
        // Set before the calls, so a late event that ends at once cannot set the hero idle while
        // others are still uncalled.
        lateEventCount = static_cast<int>(lateEventList->size());
        auto events = *lateEventList;
        for (auto& e : events) {
            if (LateEventDispatcher* l = e.Get()) {
                g_turn.called.push_back(NameOf(l));
                l->CallLateEvent();
            } else {
                EndLateEvent();
            }
        }
        return;
    }
    SetPlayerIdle();
}

void TurnSequencer::EndLateEvent(const Component* who) {
    if (lateEventCount <= 0) ReportDoubledEnd("EndLateEvent", who);
    lateEventCount -= 1;
    if (lateEventCount <= 0) SetPlayerIdle();
}

void TurnSequencer::CheckForStall(double now) {
    // The age is measured against Time::time, so now must come from the same clock.
    if (g_turn.since < 0 || g_turn.reported || now - g_turn.since < STALLED_SECONDS) return;
    g_turn.reported = true;
    std::string called;
    for (const std::string& name : g_turn.called) called += (called.empty() ? "" : ", ") + name;
    Log::Error("turn", "the turn has been open for " + std::to_string(static_cast<int>(now - g_turn.since)) +
                           " s: " + std::to_string(sequenceCount) + " sequence(s), " + std::to_string(movementCount) +
                           " movement slot(s) and " + std::to_string(lateEventCount) +
                           " late event(s) still open; the turn called " + (called.empty() ? "no piece" : called));
    assert(false && "a turn slot was never ended");
}

}  // namespace pobbin
