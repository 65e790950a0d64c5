/*
 * Changes the worn skin and hands out the one shared instance, registering its maker on first
 * request.
 */
#include "skins/SelectedSkin.hpp"

#include "progress/SaveSystem.hpp"
#include "skins/ShopItem.hpp"

namespace pobbin {

void SelectedSkin::SetSelectedSkin(ShopItem* newSkin) {
    skin = newSkin;
    // Null clears the selection in memory only; the saved id stays as it was.
    if (newSkin) SaveSystem::SetCurrentSkinId(newSkin->Id);
}

std::shared_ptr<SelectedSkin> SelectedSkin::Shared() {
    if (!Resources::HasAsset(RESOURCE_NAME))
        Resources::RegisterAsset(RESOURCE_NAME, [] { return std::make_shared<SelectedSkin>(); });
    return Resources::Load<SelectedSkin>(RESOURCE_NAME);
}

}  // namespace pobbin
