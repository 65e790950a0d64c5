#pragma once
#include <memory>

#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Tween.hpp"

namespace pobbin {

class Image;
class ShopItem;
class ShopItemList;

// One entry of the picture carousel: the skin's picture, large and gently pulsing while centred.
class SkinDisplayImageItem : public Component {
public:
    // Authored.
    std::shared_ptr<ShopItemList> skinModelList;
    Image* picture = nullptr;
    Transform* pulse = nullptr;  // the child that breathes while the entry is centred
    float animationDuration = 0.2f;
    float shownSize = 400, hiddenSize = 300;
    Color activeColor = Color::White();
    Color inactiveColor = Color::FromBytes(127, 127, 127, 255);

    const ShopItem* shopItem = nullptr;

    void SetShopItem(const ShopItem& item);
    void Show();
    void Hide();
    void SetInvisible();
    void OnEnable() override { Hide(); }

private:
    void Resize(float size);
    void Tint();
    Tween pulse_;
};

}  // namespace pobbin
