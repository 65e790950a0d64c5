#include "skins/SkinLoaderController.hpp"

#include "platform/SceneObject.hpp"
#include "progress/SaveSystem.hpp"
#include "skins/SelectedSkin.hpp"
#include "skins/ShopItemList.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin {

void SkinLoaderController::OnEnable() {
    if (!modelAnchor || !selectedSkin) return;
    for (Transform* child : modelAnchor->children()) child->gameObject().SetActive(false);
    if (!selectedSkin->skin && skinBag) selectedSkin->skin = skinBag->WearableOrDefault(SaveSystem::GetCurrentSkinId());
    if (!selectedSkin->skin || !skinModelList) return;
    // The same skin as last time wears the same copy again: a hero hidden and shown (at the goal, by a
    // test) would otherwise gather a copy per showing, and a renderer switched off would come back.
    if (model_ && modelSkinId_ == selectedSkin->skin->Id) {
        model_->SetActive(true);
        return;
    }
    const ShopItemModelData* entry = skinModelList->GetById(selectedSkin->skin->Id);
    if (!entry || !entry->model) return;
    model_ = entry->model(modelAnchor);
    modelSkinId_ = selectedSkin->skin->Id;
}

}  // namespace pobbin
