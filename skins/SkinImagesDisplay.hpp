#pragma once
#include <memory>
#include <vector>

#include "platform/Resources.hpp"
#include "platform/Tween.hpp"
#include "skins/SkinCarousel.hpp"

namespace pobbin {

class RectTransform;
class ShopItemList;
class SkinDisplayImageItem;

// The picture carousel: every skin's picture in a row of the interface; the centred one is large,
// its neighbours small and the ones beyond them hidden. Moving past either end shakes the row once
// the slide has had time to end.
class SkinImagesDisplay : public SkinCarousel {
public:
    // Authored.
    std::shared_ptr<ShopItemList> skinModelList;
    Resources::PrefabBuilder skinImageTemplate;  // one entry, carrying a SkinDisplayImageItem
    RectTransform* itemsHolder = nullptr;
    float entryWidth = 100;
    float centreOffset = 60;  // where the row's centre sits against the holder's origin

    std::vector<SkinDisplayImageItem*> skinDisplayItems;

    void BuildModels() override;
    void SlideToIndex(int index) override;

protected:
    Transform* HolderTransform() const override;
    void ShakeAtEnd() override { StartRoutine(ShakeAfterSlide()); }

private:
    void ApplyNeighbourRule(int centre);
    Routine ShakeAfterSlide();
    Tween slide_;
};

}  // namespace pobbin
