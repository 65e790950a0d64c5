/*
 * Lays the bag's skins out as a row of models and brings one to the centre by sliding their holder
 * along x. The row is built before any slide, since SlideToIndex looks up the position and the
 * entry by bag index. Slide and shake move the same holder, so each checks or ends the other
 * first.
 */
#include "skins/SkinItensDisplay.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "skins/SkinDisplayItem.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin {

void SkinItensDisplay::BuildModels() {
    skinDisplayItems.clear();
    xValues.clear();
    skinCount = skinsBag_ ? skinsBag_->Count() : 0;
    if (!itemsHolder || !skinItemTemplate) return;
    for (int i = 0; i < skinCount; ++i) {
        xValues.push_back(spaceOffset * static_cast<float>(i));
        SceneObject* entry = skinItemTemplate(itemsHolder);
        entry->transform().SetLocalPosition({xValues.back(), 0, 0});
        SkinDisplayItem* item = entry->GetComponent<SkinDisplayItem>();
        // A null keeps its place, so list positions and bag indexes stay equal.
        skinDisplayItems.push_back(item);
        if (item) {
            if (!item->skinModelList) item->skinModelList = skinModelList;
            item->SetShopItem(*skinsBag_->GetByIndex(i));
        }
    }
}

void SkinItensDisplay::SlideToIndex(int index) {
    if (index < 0 || index >= skinCount) return;
    indexDisplayed = index;
    // Only the entry shown before needs hiding; when the same index is asked for again it is left
    // alone and simply shown again.
    if (lastDisplayed != index && lastDisplayed >= 0 && lastDisplayed < skinCount && skinDisplayItems[lastDisplayed])
        skinDisplayItems[lastDisplayed]->Hide();
    if (itemsHolder) {
        slide_.Cancel();
        shake_.Finish();
        // With a spacing of 3, index 2 stands at 6 and the holder goes to -6.
        slide_ = Tweens::LocalMoveAxisTo(*itemsHolder, Axis::X, -xValues[index], slideAnimationDuration).Unscaled();
    }
    if (skinDisplayItems[index]) skinDisplayItems[index]->Show();
    lastDisplayed = index;
}

void SkinItensDisplay::ShakeAtEnd() {
    // Repeated presses at an end do not stack shakes, and a press during a slide is dropped.
    if (!itemsHolder || shake_.running() || slide_.running()) return;
    shake_ = Tweens::JitterPosition(*itemsHolder, 0.2f, 0.2f, 30, 90, false, true).Unscaled();
}

}  // namespace pobbin
