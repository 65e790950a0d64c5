/*
 * Builds one skin's model under an anchor, then enlarges and spins it for Show, or shrinks it and
 * turns it to a fixed yaw for Hide. Both move only the anchor and recolour the model from the
 * item's current unlocked flag. A single endless spin tween is kept: Hide holds it and the next
 * Show replays it.
 */
#include "skins/SkinDisplayItem.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "skins/ShopItem.hpp"
#include "skins/ShopItemList.hpp"

namespace pobbin {

namespace {
const Color LOCKED_GREY{0.5f, 0.5f, 0.5f, 1};
}

void SkinDisplayItem::SetShopItem(const ShopItem& item) {
    shopItem = &item;
    if (!modelAnchor || !skinModelList) return;
    const ShopItemModelData* entry = skinModelList->GetById(item.Id);
    if (entry && entry->model) model = entry->model(modelAnchor);
    Tint();
}

void SkinDisplayItem::OnEnable() { Hide(); }

void SkinDisplayItem::Show() {
    if (!modelAnchor) return;
    Tweens::ScaleTo(*modelAnchor, 1.4f, animationDuration).Unscaled();
    Transform* anchor = modelAnchor;
    if (!spin_.valid() || spin_.ended()) {
        // Starting from 0 and not from the resting yaw makes each loop one whole turn, so it
        // repeats without a jump; at 8 seconds a turn that is 45 degrees a second.
        spin_ = Tweens::FloatTo(anchor, [anchor] { return anchor->localEulerAngles().y; },
                                [anchor](float yaw) { anchor->SetLocalEulerAngles({0, yaw, 0}); }, 360, spinSeconds)
                    .StartAt(0)
                    .Eased(Ease::Linear)
                    .Looped(LOOP_FOREVER)
                    .Unscaled();
    } else {
        spin_.Replay();
    }
    Tint();
}

void SkinDisplayItem::Hide() {
    if (!modelAnchor) return;
    // The spin is held first, or it would overwrite the resting yaw set below.
    if (spin_.valid()) spin_.Hold();
    Tint();
    Tweens::ScaleTo(*modelAnchor, 1.0f, animationDuration).Unscaled();
    modelAnchor->SetLocalEulerAngles({0, REST_YAW, 0});
}

// Locked skins stand in grey; every part of a skin follows its material's colour.
void SkinDisplayItem::Tint() {
    if (!model) return;
    const Color colour = shopItem && shopItem->unlocked ? Color::White() : LOCKED_GREY;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) r->material.color = colour;
}

}  // namespace pobbin
