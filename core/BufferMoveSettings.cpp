/*
 * Stores the choice as an integer preference; any nonzero value reads as on.
 */
#include "core/BufferMoveSettings.hpp"

#include "platform/Preferences.hpp"

namespace pobbin {

bool BufferMoveSettings::On() { return Preferences::GetInt(BUFFER_MOVE_KEY, 0) != 0; }
void BufferMoveSettings::SetOn(bool on) { Preferences::SetInt(BUFFER_MOVE_KEY, on ? 1 : 0); }

}  // namespace pobbin
