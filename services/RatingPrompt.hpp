#pragma once

namespace pobbin {

class IRatingService;

// The ending screen's rating button: the ending counts as seen (and progress is saved), then the
// rating service's prompt opens. The screen stays.
class RatingPrompt {
public:
    static inline IRatingService* service = nullptr;  // connected by the start-up wiring

    static void OnRateGameClick();

    static void ResetForTests() { service = nullptr; }
};

}  // namespace pobbin
