#pragma once

namespace pobbin {

// The player's high-contrast choice, kept as the preference "HighContrast" (1 on, 0 off). With it
// on, pieces told apart by colour also carry a shape of their own (warp pairs, swapper colours), so
// no colour alone carries meaning. Read when a stage is built.
struct ContrastSettings {
    static constexpr const char* HIGH_CONTRAST_KEY = "HighContrast";
    static bool Marked();
    static void SetMarked(bool on);
};

}  // namespace pobbin
