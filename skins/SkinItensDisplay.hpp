#pragma once
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Resources.hpp"
#include "platform/Tween.hpp"
#include "skins/IItensDisplay.hpp"

namespace pobbin {

class ShopItemList;
class SkinDisplayItem;
class Transform;

// The model carousel: every skin's 3D model in a row; the holder slides so the chosen one is centred,
// enlarged and turning. Moving past either end shakes the row.
class SkinItensDisplay : public Component, public IItensDisplay {
public:
    // Authored.
    std::shared_ptr<ShopItemList> skinModelList;
    Resources::PrefabBuilder skinItemTemplate;  // one entry, carrying a SkinDisplayItem
    float spaceOffset = 3;
    Transform* itemsHolder = nullptr;
    float slideAnimationDuration = 1;

    int skinCount = 0;
    int indexDisplayed = 0;
    int lastDisplayed = 0;
    std::vector<float> xValues;
    std::vector<SkinDisplayItem*> skinDisplayItems;

    void BuildModels() override;
    void SetBag(std::shared_ptr<UnlockableBag> bag) override;
    void Left() override;
    void Right() override;
    void SlideToIndex(int index) override;
    int GetDisplayedIndex() const override { return indexDisplayed; }

private:
    void Shake();
    std::shared_ptr<UnlockableBag> skinsBag_;
    Tween slide_, shake_;
};

}  // namespace pobbin
