#pragma once
#include <memory>
#include <vector>

#include "platform/Resources.hpp"
#include "platform/Tween.hpp"
#include "skins/SkinCarousel.hpp"

namespace pobbin {

class ShopItemList;
class SkinDisplayItem;
class Transform;

// The model carousel: every skin's 3D model in a row; the holder slides so the chosen one is centred,
// enlarged and turning. Moving past either end shakes the row.
class SkinItensDisplay : public SkinCarousel {
public:
    // Authored.
    std::shared_ptr<ShopItemList> skinModelList;
    Resources::PrefabBuilder skinItemTemplate;  // one entry, carrying a SkinDisplayItem
    Transform* itemsHolder = nullptr;

    std::vector<SkinDisplayItem*> skinDisplayItems;

    void BuildModels() override;
    void SlideToIndex(int index) override;

protected:
    Transform* HolderTransform() const override { return itemsHolder; }
    void ShakeAtEnd() override;

private:
    Tween slide_, shake_;
};

}  // namespace pobbin
