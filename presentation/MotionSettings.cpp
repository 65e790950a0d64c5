/*
 * Reads and writes one on/off preference as an integer: a missing key reads as off, any nonzero
 * number as on.
 */
#include "presentation/MotionSettings.hpp"

#include "platform/Preferences.hpp"

namespace pobbin {

bool MotionSettings::Reduced() { return Preferences::GetInt(REDUCED_MOTION_KEY, 0) != 0; }
void MotionSettings::SetReduced(bool on) { Preferences::SetInt(REDUCED_MOTION_KEY, on ? 1 : 0); }

}  // namespace pobbin
