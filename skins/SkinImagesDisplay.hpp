#pragma once
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Resources.hpp"
#include "platform/Tween.hpp"
#include "skins/IItensDisplay.hpp"

namespace pobbin {

class RectTransform;
class ShopItemList;
class SkinDisplayImageItem;

// The picture carousel: every skin's picture in a row of the interface; the centred one is large,
// its neighbours small and the ones beyond them hidden. Moving past either end shakes the row once
// the slide has had time to end.
class SkinImagesDisplay : public Component, public IItensDisplay {
public:
    // Authored.
    std::shared_ptr<ShopItemList> skinModelList;
    Resources::PrefabBuilder skinImageTemplate;  // one entry, carrying a SkinDisplayImageItem
    float spaceOffset = 3;
    RectTransform* itemsHolder = nullptr;
    float slideAnimationDuration = 1;
    float entryWidth = 100;
    float centreOffset = 60;  // where the row's centre sits against the holder's origin

    int skinCount = 0;
    int indexDisplayed = 0;
    int lastDisplayed = 0;
    std::vector<float> xValues;
    std::vector<SkinDisplayImageItem*> skinDisplayItems;

    void BuildModels() override;
    void SetBag(std::shared_ptr<UnlockableBag> bag) override;
    void Left() override;
    void Right() override;
    void SlideToIndex(int index) override;
    int GetDisplayedIndex() const override { return indexDisplayed; }

private:
    void ApplyNeighbourRule(int centre);
    Routine ShakeAfterSlide();
    std::shared_ptr<UnlockableBag> skinsBag_;
    Tween slide_;
};

}  // namespace pobbin
