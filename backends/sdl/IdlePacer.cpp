/*
 * Adds up quiet and still time after each frame and picks the next frame's interval from the
 * totals.
 */
#include "backends/sdl/IdlePacer.hpp"

#include <algorithm>

namespace pobbin {

void IdlePacer::Frame(bool input, float changedShare, double seconds) {
    seconds = std::max(seconds, 0.0);
    quiet_ = input ? 0 : quiet_ + seconds;
    still_ = input || changedShare > 0 ? 0 : still_ + seconds;
    small_ = changedShare <= SMALL_SHARE;
}

double IdlePacer::Interval(double normalInterval) const {
    if (quiet_ < QUIET_SECONDS || !small_) return normalInterval;
    // With a normalInterval of 0.2 the maximum keeps 0.2, not 0.1.
    return std::max(normalInterval, still_ >= STILL_SECONDS ? STILL_INTERVAL : AMBIENT_INTERVAL);
}

}  // namespace pobbin
