#pragma once
#include <cstdint>

namespace pobbin {

// The time the player has spent in stages, from the play history in the data folder's analytics
// files (the rotated one first): what the ending's totals say. 0 when nothing is recorded or the
// files cannot be read; the history is only read, never written.
std::int64_t PlayedSeconds();

}  // namespace pobbin
