#include "core/TurnSequencer.hpp"

#include "core/LateEventDispatcher.hpp"
#include "core/SyncEvent.hpp"
#include "core/UnitMovement.hpp"

namespace pobbin {

namespace {
std::vector<Ref<SyncEvent>> g_syncEvents;
std::vector<Ref<LateEventDispatcher>> g_lateEvents;

void SetPlayerIdle() {
    if (UnitMovement* hero = TurnSequencer::player.Get()) hero->playerState = UnitMovement::UnitState::Idle;
}
}  // namespace

void TurnSequencer::ResetData() {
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
    sequenceCount += 1;
    movementCount += 1;
    if (!syncEventList || syncEventList->empty()) return;
    // Count the whole set first, so an event that ends at once cannot bring the count to 0 early.
    movementCount += static_cast<int>(syncEventList->size());
    auto events = *syncEventList;
    for (auto& e : events) {
        if (SyncEvent* s = e.Get()) {
            s->CallSyncEvent();
        } else {
            EndMovement();  // a destroyed mechanic cannot end its own slot
        }
    }
}

void TurnSequencer::StartMovement() { movementCount += 1; }

void TurnSequencer::EndMovement() {
    movementCount -= 1;
    if (movementCount > 0) return;
    movementCount = 0;
    if (UnitMovement* hero = player.Get()) hero->AfterMoveCheck();
}

void TurnSequencer::EndSequence() {
    sequenceCount -= 1;
    if (sequenceCount > 0) return;
    sequenceCount = 0;
    if (lateEventList && !lateEventList->empty()) {
        lateEventCount = static_cast<int>(lateEventList->size());
        auto events = *lateEventList;
        for (auto& e : events) {
            if (LateEventDispatcher* l = e.Get()) {
                l->CallLateEvent();
            } else {
                EndLateEvent();
            }
        }
        return;
    }
    SetPlayerIdle();
}

void TurnSequencer::EndLateEvent() {
    lateEventCount -= 1;
    if (lateEventCount <= 0) SetPlayerIdle();
}

}  // namespace pobbin
