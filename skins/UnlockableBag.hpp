#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.hpp"
#include "skins/NewUnlockedItem.hpp"
#include "skins/ShopItem.hpp"

namespace pobbin {

// Every unlockable item in display order: it finds what has just been earned, restores what the save
// remembers and locks everything again when progress is reset.
class UnlockableBag : public Asset {
public:
    static constexpr const char* RESOURCE_NAME = "Skins Bag";

    std::string BagName;
    std::vector<std::shared_ptr<ShopItem>> shopItems;

    // Unlocks every locked item whose check now passes; those, in bag order.
    std::vector<NewUnlockedItem> CheckUnlockableItems();
    // Unlocks the items the save names, without their criteria; unknown ids are ignored.
    void UpdateFrom(const std::vector<std::string>& unlockedItems);
    void Unlock(const ShopItem& shopItem) { Unlock(shopItem.Id); }
    void Unlock(const std::string& shopItemId);
    ShopItem* GetById(const std::string& id) const;
    int GetIndex(const std::string& id) const;  // -1 when no item has the id
    ShopItem* GetByIndex(int index) const;      // null outside the list
    void ResetUnlockStatus(const std::string& exceptId);
    // The skin a hero may wear for a saved id: that item when it is unlocked, else "Default" (a save
    // naming a skin that does not exist, a blank or a locked one must still dress the hero).
    ShopItem* WearableOrDefault(const std::string& id) const;
    int Count() const { return static_cast<int>(shopItems.size()); }

    // The bag the game shows (the resource store's), or null before the skins are registered.
    static std::shared_ptr<UnlockableBag> Shared();
    static constexpr const char* DEFAULT_ID = "Default";
};

}  // namespace pobbin
