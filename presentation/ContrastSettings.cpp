/*
 * Reads and writes one on/off preference as an integer: a missing key reads as off and any nonzero
 * number as on.
 */
#include "presentation/ContrastSettings.hpp"

#include "platform/Preferences.hpp"

namespace pobbin {

bool ContrastSettings::Marked() { return Preferences::GetInt(HIGH_CONTRAST_KEY, 0) != 0; }

void ContrastSettings::SetMarked(bool on) { Preferences::SetInt(HIGH_CONTRAST_KEY, on ? 1 : 0); }

}  // namespace pobbin
