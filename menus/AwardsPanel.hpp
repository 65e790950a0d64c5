#pragma once
#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class AwardItem;
class CanvasGroup;

// The awards page: goal awards on the first page, world discs on the second, flipped through by
// the arrows. Progress is worked out from the stage records each time the page opens.
class AwardsPanel : public Component {
public:
    // Authored: the pages (0 goals, 1 discs), a tile maker for each, the flip controls.
    std::vector<Ref<SceneObject>> pages;
    std::function<AwardItem*(SceneObject& page, int index)> makeGoalTile, makeWorldTile;
    Ref<SceneObject> leftButton, rightButton;
    float fadeDuration = 0.2f;

    std::vector<AwardItem*> awardGoalItems, awardWorldItems;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetPage(int modifier);
    int pageIndex() const { return pageIndex_; }
    bool onTransition() const { return onTransition_; }

private:
    void FillTiles();
    void Fade();

    CanvasGroup* fading_ = nullptr;

    int pageIndex_ = 0;
    bool onTransition_ = false;
};

}  // namespace pobbin
