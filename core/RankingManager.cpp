/*
 * Tracks the stage's rank and lowers it as move counts pass the allowances of the rank held at
 * that moment. Init starts at Gold, the two compare methods take running totals, and both go
 * through LowerRanking, which steps down one rank, updates the display and raises the event. None
 * is the floor, where nothing is compared any more.
 */
#include "core/RankingManager.hpp"

#include "core/BudgetDisplays.hpp"
#include "core/LevelScriptableObject.hpp"
#include "flow/GameEvent.hpp"

namespace pobbin {

void RankingManager::Awake() {
    if (!instance) instance = this;
    rankLowered = GameEvent::GetEvent("RankLowered");
}

void RankingManager::Init(std::shared_ptr<const LevelScriptableObject> thresholds) {
    level = std::move(thresholds);
    rank_ = Rank::Gold;
    if (rankingDisplay && level)
        rankingDisplay->SetValues(level->StepsAllowance(Rank::Gold), level->JumpsAllowance(Rank::Gold), Rank::Gold);
}

void RankingManager::CompareSteps(int value) {
    if (rank_ == Rank::None || !level) return;
    int allowance = level->StepsAllowance(rank_);
    // Reaching the allowance keeps the rank: with 10 allowed, 10 steps pass and the 11th lowers
    // it. A negative allowance never lowers it.
    if (allowance >= 0 && allowance < value) LowerRanking();
}

void RankingManager::CompareJumps(int value) {
    if (rank_ == Rank::None || !level) return;
    int allowance = level->JumpsAllowance(rank_);
    if (allowance >= 0 && allowance < value) LowerRanking();
}

std::pair<int, int> RankingManager::GetMovesbyRank(Rank r) const {
    if (!level) return {-1, -1};
    return {level->StepsAllowance(r), level->JumpsAllowance(r)};
}

void RankingManager::RestoreRank(Rank rank) {
    // Sets the rank directly, so rankLowered is not raised here.
    rank_ = rank;
    if (rankingDisplay && level) rankingDisplay->SetValues(level->StepsAllowance(rank), level->JumpsAllowance(rank), rank);
}

void RankingManager::LowerRanking() {
    if (rank_ == Rank::None) return;
    rank_ = static_cast<Rank>(static_cast<int>(rank_) - 1);
    auto [steps, jumps] = GetMovesbyRank(rank_);
    if (rankingDisplay) rankingDisplay->LowerRankingRoutine(steps, jumps, rank_);
    if (rankLowered) {
        rankLowered->rank = rank_;
        rankLowered->Raise();
    }
}

}  // namespace pobbin
