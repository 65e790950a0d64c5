/*
 * Lays the bag's skins out as a row of pictures and centres one by sliding the whole holder, not
 * the entries. BuildModels fills xValues and skinDisplayItems in bag order, and SlideToIndex uses
 * the same index into both, so the row has to be built first. Each slide also restyles the entries
 * around the new centre, once at its start and again when it is done.
 */
#include "skins/SkinImagesDisplay.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "skins/SkinDisplayImageItem.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin {

void SkinImagesDisplay::BuildModels() {
    skinDisplayItems.clear();
    xValues.clear();
    skinCount = skinsBag_ ? skinsBag_->Count() : 0;
    if (!itemsHolder || !skinImageTemplate) return;
    for (int i = 0; i < skinCount; ++i) {
        // With a gap of 3 and a width of 100 the entries stand at 0, 103, 206 and so on.
        xValues.push_back((spaceOffset + entryWidth) * static_cast<float>(i));
        SceneObject* entry = skinImageTemplate(&itemsHolder->transform());
        if (auto* rt = entry->GetComponent<RectTransform>()) rt->SetAnchoredPosition({xValues.back(), 0});
        SkinDisplayImageItem* item = entry->GetComponent<SkinDisplayImageItem>();
        // Stored even when null, so that positions in this list keep matching the bag's indexes.
        skinDisplayItems.push_back(item);
        if (item) {
            // Given before SetShopItem, which sets no picture without a list; a list the entry
            // already has is kept.
            if (!item->skinModelList) item->skinModelList = skinModelList;
            item->SetShopItem(*skinsBag_->GetByIndex(i));
        }
    }
}

Transform* SkinImagesDisplay::HolderTransform() const { return itemsHolder ? &itemsHolder->transform() : nullptr; }

void SkinImagesDisplay::SlideToIndex(int index) {
    if (index < 0 || index >= skinCount) return;
    indexDisplayed = index;
    if (skinDisplayItems[index]) skinDisplayItems[index]->Show();
    ApplyNeighbourRule(index);
    if (!itemsHolder) return;
    RectTransform* holder = itemsHolder;
    slide_.Cancel();
    // The holder moves opposite to the entry: index 2 at 206 with an offset of 60 sends it to x
    // -266, while y keeps its value.
    slide_ = Tweens::Vector2To(holder, [holder] { return holder->anchoredPosition(); },
                               [holder](const Vector2& v) { holder->SetAnchoredPosition(v); },
                               {-(xValues[index] + centreOffset), holder->anchoredPosition().y}, slideAnimationDuration)
                 .Unscaled()
                 .WhenDone([this, index] { ApplyNeighbourRule(index); });
}

// The neighbours shrink; the two beyond on each side vanish; further ones are already out of sight.
void SkinImagesDisplay::ApplyNeighbourRule(int centre) {
    // Indexes past either end give null, so the first and last entries need no case of their own.
    auto at = [this](int i) { return i >= 0 && i < skinCount ? skinDisplayItems[i] : nullptr; };
    for (int i : {centre - 1, centre + 1})
        if (SkinDisplayImageItem* item = at(i)) item->Hide();
    // Moving from 4 to 5, entry 4 shrinks, entry 6 fades in from clear as the new neighbour, and
    // entry 3 vanishes.
    for (int i : {centre - 3, centre - 2, centre + 2, centre + 3})
        if (SkinDisplayImageItem* item = at(i)) item->SetInvisible();
}

Routine SkinImagesDisplay::ShakeAfterSlide() {
    co_await WaitSecondsRealtime(slideAnimationDuration);
    if (itemsHolder) Tweens::JitterPosition(itemsHolder->transform(), 0.2f, 10.0f, 30, 90, false, true).Unscaled();
}

}  // namespace pobbin
