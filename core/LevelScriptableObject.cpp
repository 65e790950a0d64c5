#include "core/LevelScriptableObject.hpp"

namespace pobbin {

namespace {
int Allowance(Rank rank, int gold, int silverExtra, int bronzeExtra) {
    switch (rank) {
        case Rank::Gold: return gold;
        case Rank::Silver: return gold + silverExtra;
        case Rank::Bronze: return gold + silverExtra + bronzeExtra;
        default: return -1;
    }
}
}  // namespace

int LevelScriptableObject::StepsAllowance(Rank rank) const { return Allowance(rank, moves, silverMoves, bronzeMoves); }
int LevelScriptableObject::JumpsAllowance(Rank rank) const { return Allowance(rank, jumps, silverJumps, bronzeJumps); }

}  // namespace pobbin
