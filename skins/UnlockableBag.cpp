/*
 * Keeps the lock state of a list of items and finds them by id or position. Newly earned items are
 * unlocked by running their checks, while saved ones are restored by id without a check. Lookups
 * are linear and the first item with a matching id wins, so ids should be unique.
 */
#include "skins/UnlockableBag.hpp"

#include <algorithm>

namespace pobbin {

std::vector<NewUnlockedItem> UnlockableBag::CheckUnlockableItems() {
    std::vector<NewUnlockedItem> unlockedNow;
    for (const auto& item : shopItems) {
        // Testing unlocked first keeps items that are already open out of the result and spares
        // them the check.
        if (item->unlocked || !item->CheckUnlock()) continue;
        item->Unlock(false);
        unlockedNow.emplace_back(true, item->Id);
    }
    return unlockedNow;
}

void UnlockableBag::UpdateFrom(const std::vector<std::string>& unlockedItems) {
    for (const auto& item : shopItems)
        if (std::find(unlockedItems.begin(), unlockedItems.end(), item->Id) != unlockedItems.end()) item->Unlock(true);
}

void UnlockableBag::Unlock(const std::string& shopItemId) {
    if (ShopItem* item = GetById(shopItemId)) item->Unlock(false);
}

ShopItem* UnlockableBag::GetById(const std::string& id) const {
    for (const auto& item : shopItems)
        if (item->Id == id) return item.get();
    return nullptr;
}

int UnlockableBag::GetIndex(const std::string& id) const {
    for (int i = 0; i < Count(); ++i)
        if (shopItems[i]->Id == id) return i;
    return -1;
}

ShopItem* UnlockableBag::GetByIndex(int index) const {
    return index >= 0 && index < Count() ? shopItems[index].get() : nullptr;
}

void UnlockableBag::ResetUnlockStatus(const std::string& exceptId) {
    for (const auto& item : shopItems)
        if (item->Id != exceptId) item->Lock();
}

ShopItem* UnlockableBag::WearableOrDefault(const std::string& id) const {
    ShopItem* item = GetById(id);
    // The fallback is returned without a lock test, and is null if the bag holds no item with the
    // default id.
    return item && item->unlocked ? item : GetById(DEFAULT_ID);
}

std::shared_ptr<UnlockableBag> UnlockableBag::Shared() {
    // Asks first, so that an unregistered bag gives null without a load being tried.
    if (!Resources::HasAsset(RESOURCE_NAME)) return nullptr;
    return Resources::Load<UnlockableBag>(RESOURCE_NAME);
}

}  // namespace pobbin
