/*
 * Subscribes to the turn sequencer on Start, so a subclass overriding Start must still call this
 * one.
 */
#include "core/LateEventDispatcher.hpp"

#include "core/TurnSequencer.hpp"
#include "platform/Log.hpp"

namespace pobbin {

void LateEventDispatcher::Start() { TurnSequencer::SubscribeLateEvent(this); }

void LateEventDispatcher::CallLateEvent() { Log::Warning("turns", "CallLateEvent() is empty. Please override."); }

}  // namespace pobbin
