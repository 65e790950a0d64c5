#pragma once
#include <memory>

#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

class SelectedSkin;
class ShopItemList;
class UnlockableBag;

// Dresses a model anchor in the selected skin each time it is enabled: earlier models are switched
// off (not destroyed) and a copy of the skin's model is placed under the anchor, or the last copy shown
// again when the skin has not changed.
class SkinLoaderController : public Component {
public:
    // Authored.
    std::shared_ptr<UnlockableBag> skinBag;
    std::shared_ptr<ShopItemList> skinModelList;
    std::shared_ptr<SelectedSkin> selectedSkin;
    Transform* modelAnchor = nullptr;

    void OnEnable() override;

private:
    Ref<SceneObject> model_;
    std::string modelSkinId_;
};

}  // namespace pobbin
