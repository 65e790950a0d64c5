#pragma once

namespace pobbin {

class IRatingService;

// Where the ending screen's rating button (EndGameResult::OnRateGameClick) finds the rating
// service whose prompt it opens.
class RatingPrompt {
public:
    static inline IRatingService* service = nullptr;  // connected by the start-up wiring

    static void ResetForTests() { service = nullptr; }
};

}  // namespace pobbin
