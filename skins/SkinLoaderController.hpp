#pragma once
#include <memory>

#include "platform/Component.hpp"

namespace pobbin {

class SelectedSkin;
class ShopItemList;
class Transform;
class UnlockableBag;

// Dresses a model anchor in the selected skin each time it is enabled: earlier models are switched
// off (not destroyed) and a fresh copy of the skin's model is placed under the anchor.
class SkinLoaderController : public Component {
public:
    // Authored.
    std::shared_ptr<UnlockableBag> skinBag;
    std::shared_ptr<ShopItemList> skinModelList;
    std::shared_ptr<SelectedSkin> selectedSkin;
    Transform* modelAnchor = nullptr;

    void OnEnable() override;
};

}  // namespace pobbin
