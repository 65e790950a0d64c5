/*
 * Finds a skin's entry by a linear search on its exact id; with duplicates the first wins. The
 * pointer refers into itemModelData, so changing that vector can invalidate it.
 */
#include "skins/ShopItemList.hpp"

namespace pobbin {

const ShopItemModelData* ShopItemList::GetById(const std::string& id) const {
    for (const ShopItemModelData& entry : itemModelData)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::shared_ptr<ShopItemList> ShopItemList::Shared() {
    if (!Resources::HasAsset(RESOURCE_NAME)) return nullptr;
    return Resources::Load<ShopItemList>(RESOURCE_NAME);
}

}  // namespace pobbin
