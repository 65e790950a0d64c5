#pragma once

namespace pobbin {

// The player's reduced-motion choice, kept as the preference "ReducedMotion" (1 on, 0 off). With it
// on, shakes and flashes stay still and the landing squash is soft.
struct MotionSettings {
    static constexpr const char* REDUCED_MOTION_KEY = "ReducedMotion";
    static bool Reduced();
    static void SetReduced(bool on);
};

}  // namespace pobbin
