#pragma once
#include <memory>

#include "core/BudgetDisplays.hpp"
#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class Image;
class Sprite;
class Text;
struct IconSpritesScriptableObject;

// A medal with the step and jump limits under which it stays reachable (during play), or with the
// counts used (on the results panel). A lost medal slides out and back with the next one; drops in
// quick succession play one after the other.
class RankingCountDisplay : public Component, public IRankDisplay {
public:
    // Authored.
    Text* movesDisplay = nullptr;
    Text* jumpsDisplay = nullptr;
    Image* medalDisplay = nullptr;
    Component* medalAnimator = nullptr;  // the gold shine
    Ref<SceneObject> xMark;
    Image* backGlow = nullptr;
    Ref<SceneObject> shimmerParticles;
    std::shared_ptr<const IconSpritesScriptableObject> iconSprites;
    std::shared_ptr<Sprite> noneSprite;
    Color goldColor, silverColor, bronzeColor, noneColor;
    float anchorValue = 480;
    float duration = 0.3f;

    Image* panelImage = nullptr;
    bool onSequence = false;

    void SetValues(int moves, int jumps, Rank rank) override;
    void LowerRankingSequence(int moves, int jumps, Rank rank);
    void LowerRankingRoutine(int moves, int jumps, Rank rank) override { LowerRankingSequence(moves, jumps, rank); }

private:
    Routine Lower(int moves, int jumps, Rank rank);
    Color TintOf(Rank rank) const;
};

}  // namespace pobbin
