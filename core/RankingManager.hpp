#pragma once
#include <memory>
#include <utility>

#include "core/Rank.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;
class IRankDisplay;
class LevelScriptableObject;

// Holds the stage's rank and thresholds; lowers the rank one level when a count passes its allowance.
class RankingManager : public Component {
public:
    static inline Ref<RankingManager> instance;

    IRankDisplay* rankingDisplay = nullptr;  // authored: the HUD's rank panel (may be absent)
    std::shared_ptr<const LevelScriptableObject> level;
    GameEvent* rankLowered = nullptr;

    void Awake() override;
    void Init(std::shared_ptr<const LevelScriptableObject> thresholds);
    void CompareSteps(int value);
    void CompareJumps(int value);
    std::pair<int, int> GetMovesbyRank(Rank r) const;
    Rank rank() const { return rank_; }
    // Undo: back to a medal the stage had before, with the display to match.
    void RestoreRank(Rank rank);

private:
    void LowerRanking();
    Rank rank_ = Rank::None;
};

}  // namespace pobbin
