/*
 * Resizes, tints and pulses one picture with tweens that run on unscaled time. Show and Hide both
 * go through Resize and Tint, so each picks up the item's unlocked flag as it stands at that
 * moment. SetInvisible drops those tweens and clears the picture at once, and a later Show or Hide
 * tints it back into view.
 */
#include "skins/SkinDisplayImageItem.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "skins/ShopItem.hpp"
#include "skins/ShopItemList.hpp"

namespace pobbin {

void SkinDisplayImageItem::SetShopItem(const ShopItem& item) {
    shopItem = &item;
    if (!picture || !skinModelList) return;
    if (const ShopItemModelData* entry = skinModelList->GetById(item.Id)) picture->SetSprite(entry->sprite);
}

void SkinDisplayImageItem::Resize(float size) {
    if (!picture) return;
    RectTransform* rt = picture->gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Tweens::Vector2To(picture, [rt] { return rt->sizeDelta(); }, [rt](const Vector2& v) { rt->SetSizeDelta(v); },
                      {size, size}, animationDuration)
        .Unscaled();
}

void SkinDisplayImageItem::Tint() {
    if (!picture) return;
    Image* image = picture;
    // An entry with no item yet counts as locked.
    const Color target = shopItem && shopItem->unlocked ? activeColor : inactiveColor;
    Tweens::ColorTo(image, [image] { return image->color; }, [image](const Color& c) { image->color = c; }, target,
                    animationDuration)
        .Unscaled();
}

void SkinDisplayImageItem::Show() {
    Resize(shownSize);
    Tint();
    if (!pulse) return;
    if (pulse_.valid() && !pulse_.ended()) return pulse_.Replay();
    pulse_ = Tweens::ScaleTo(*pulse, 1.05f, 0.8f).Looped(LOOP_FOREVER, LoopStyle::BackAndForth).Eased(Ease::InOutSine).Unscaled();
}

void SkinDisplayImageItem::Hide() {
    Resize(hiddenSize);
    Tint();
    if (!pulse) return;
    // The loop is held before the scale goes back to 1, since both tweens drive the same
    // transform.
    if (pulse_.valid()) pulse_.Hold();
    Tweens::ScaleTo(*pulse, 1.0f, 0.1f).Unscaled();
}

void SkinDisplayImageItem::SetInvisible() {
    if (!picture) return;
    // A tint still running would write its colour over the clear one.
    Tweens::CancelAllOf(picture);
    picture->color = Color::Clear();
}

}  // namespace pobbin
