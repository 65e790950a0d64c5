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
    const ShopItemModelData* entry = skinModelList->GetById(selectedSkin->skin->Id);
    if (entry && entry->model) entry->model(modelAnchor);
}

}  // namespace pobbin
