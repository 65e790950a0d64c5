#include "skins/ShopItem.hpp"

namespace pobbin {

bool ShopItem::CheckUnlock() const {
    if (unlockType != UnlockType::Progress) return true;
    // A progress item without criteria is refused by the skins file; a hand-built one never unlocks.
    return unlockCriteria && unlockCriteria->CheckUnlock();
}

bool ShopItem::Unlock(bool bypassValue) {
    unlocked = bypassValue ? true : CheckUnlock();
    return unlocked;
}

std::string ShopItem::GetCriteriaString() const {
    return unlockCriteria ? unlockCriteria->GetCriteriaDescription() : std::string();
}

}  // namespace pobbin
