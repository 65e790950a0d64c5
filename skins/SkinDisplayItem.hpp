#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Tween.hpp"

namespace pobbin {

class SceneObject;
class ShopItem;
class ShopItemList;
class Transform;

// One entry of the model carousel: the skin's model on a turntable that spins while it is centred.
class SkinDisplayItem : public Component {
public:
    // Authored.
    std::shared_ptr<ShopItemList> skinModelList;
    Transform* modelAnchor = nullptr;
    float animationDuration = 0.2f;
    float spinSeconds = 8;  // one turn of the turntable

    const ShopItem* shopItem = nullptr;
    SceneObject* model = nullptr;

    void SetShopItem(const ShopItem& item);
    void Show();
    void Hide();
    void OnEnable() override;

    static constexpr float REST_YAW = -25;  // how an entry that is not centred stands

private:
    void Tint();
    Tween spin_;
};

}  // namespace pobbin
