/*
 * Registers the mechanic with the turn on Start; the base call only logs a warning.
 */
#include "core/SyncEvent.hpp"

#include "core/TurnSequencer.hpp"
#include "platform/Log.hpp"

namespace pobbin {

void SyncEvent::Start() { TurnSequencer::SubscribeSyncEvent(this); }

void SyncEvent::CallSyncEvent() { Log::Warning("turns", "CallSyncEvent() is empty. Please override."); }

}  // namespace pobbin
