#pragma once
#include <memory>
#include <string>

#include "skins/UnlockCriteria.hpp"

namespace pobbin {

enum class ShopItemType : int { Skin = 0, Stage = 1 };
// Progress: unlocks when its criteria hold. Always: its check passes without criteria.
enum class UnlockType : int { Progress = 0, Always = 1 };

// An unlockable item. Only `unlocked` changes at run time; the save keeps what outlives the run.
class ShopItem {
public:
    std::string Id;  // compared exactly, case and all; the key in the save file
    std::string Name;
    std::string Description;
    ShopItemType type = ShopItemType::Skin;
    UnlockType unlockType = UnlockType::Progress;
    std::shared_ptr<const UnlockCriteria> unlockCriteria;  // set for every Progress item
    bool unlocked = false;

    bool CheckUnlock() const;
    // With the bypass it unlocks; without, its flag becomes the verdict of its check.
    bool Unlock(bool bypassValue);
    void Lock() { unlocked = false; }
    std::string GetCriteriaString() const;
};

}  // namespace pobbin
