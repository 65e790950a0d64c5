#pragma once

namespace pobbin {

// A medal; larger is better, and ranks compare by their numbers.
enum class Rank { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

constexpr const char* RankName(Rank rank) {
    switch (rank) {
        case Rank::None: return "None";
        case Rank::Bronze: return "Bronze";
        case Rank::Silver: return "Silver";
        case Rank::Gold: return "Gold";
    }
    return "None";
}

}  // namespace pobbin
