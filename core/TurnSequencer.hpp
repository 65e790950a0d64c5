#pragma once
#include <vector>

#include "platform/Ref.hpp"

namespace pobbin {

class Component;
class UnitMovement;
class SyncEvent;
class LateEventDispatcher;

// The turn's counters and the registry of turn-driven mechanics. All state belongs to the current
// stage scene and is cleared by the hero when it is created.
//
// A turn has a movement phase (the hero's tween, every synchronised event, further movements that a
// ground block starts) and a late phase (every late event, called once the sequence has ended).
class TurnSequencer {
public:
    static inline int sequenceCount = 0;
    static inline int movementCount = 0;
    static inline int lateEventCount = 0;  // may go below 0; never clamped
    static inline Ref<UnitMovement> player;
    static inline std::vector<Ref<UnitMovement>> unitList;
    // Absent until the first registration; a registration lasts until the next ResetData.
    static inline std::vector<Ref<SyncEvent>>* syncEventList = nullptr;
    static inline std::vector<Ref<LateEventDispatcher>>* lateEventList = nullptr;

    static void ResetData();
    static void SubscribePlayer(UnitMovement* unit);
    static void SubscribeUnit(UnitMovement* unit);
    static void SubscribeSyncEvent(SyncEvent* syncEvent);
    static void SubscribeLateEvent(LateEventDispatcher* lateEvent);

    static void StartSequence();
    static void StartMovement();
    // Each call closes one open slot. A call with none open is a doubled end: it is reported (a log
    // line naming `who`, the component ending it, and an assertion in the checked build) and then
    // counted as before.
    static void EndMovement(const Component* who = nullptr);
    static void EndSequence(const Component* who = nullptr);
    static void EndLateEvent(const Component* who = nullptr);

    // A turn is a few seconds at most; one open far longer has a slot that nobody will end, and input
    // stays frozen. Reported once per turn, naming the pieces the turn called, so the miscount is seen.
    static constexpr double STALLED_SECONDS = 30;
    static void CheckForStall(double now);
};

}  // namespace pobbin
