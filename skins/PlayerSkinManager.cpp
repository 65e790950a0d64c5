#include "skins/PlayerSkinManager.hpp"

#include "core/GameEvent.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "progress/SaveSystem.hpp"
#include "skins/SelectedSkin.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin {

void PlayerSkinManager::Awake() {
    if (Instance && Instance.Get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    Object::DontDestroyOnLoad(&gameObject());
    // Restored and checked now rather than at the scene's start, so a hero built in the same scene (a
    // run that starts in a stage) is dressed in the saved skin, not in one still locked. The news waits
    // for the start, when the screens that listen for it are there.
    if (!skinsBag) return;
    RestoreSavedUnlocks();
    DetectUnlocks();
    if (currentSkin) currentSkin->skin = skinsBag->WearableOrDefault(SaveSystem::GetCurrentSkinId());
}

void PlayerSkinManager::OnDestroy() {
    if (Instance.Get() != this) return;
    Instance.Reset();
}

void PlayerSkinManager::ResetUnlockStatus(const std::string& keptSkinId) {
    if (!skinsBag) return;
    skinsBag->ResetUnlockStatus(keptSkinId);
    if (currentSkin) currentSkin->skin = skinsBag->WearableOrDefault(keptSkinId);
}

void PlayerSkinManager::Start() { AnnounceUnlocks(); }

void PlayerSkinManager::RestoreSavedUnlocks() {
    const std::vector<std::string>& saved = SaveSystem::GetSkinBag();
    if (!saved.empty()) {
        skinsBag->UpdateFrom(saved);
        return;
    }
    std::vector<SkinBagItem> startValues;
    for (const auto& item : skinsBag->shopItems) startValues.push_back({item->Id, item->unlocked});
    SaveSystem::SaveSkinBag(startValues);
}

// Unlocks are kept in the save as they happen, so each skin is announced once, not at every launch.
void PlayerSkinManager::RememberUnlocks(const std::vector<NewUnlockedItem>& items) {
    std::vector<SkinBagItem> fresh;
    for (const NewUnlockedItem& item : items) fresh.push_back({item.itemId, true});
    if (!fresh.empty()) SaveSystem::SaveSkinBag(fresh);
}

bool PlayerSkinManager::CheckUnlockItens() {
    if (!skinsBag) return false;
    DetectUnlocks();
    AnnounceUnlocks();
    return !newUnlockedItems_.empty();
}

// The previous list is dropped: a check that unlocks nothing clears the marks of new skins.
void PlayerSkinManager::DetectUnlocks() {
    newUnlockedItems_ = skinsBag->CheckUnlockableItems();
    RememberUnlocks(newUnlockedItems_);
}

// Only the first new skin of a check is announced; the others are in the list.
void PlayerSkinManager::AnnounceUnlocks() {
    if (!newUnlockedItems_.empty() && newUnlockedItems_.front().unlockedCheck) {
        pendingAlert_ = newUnlockedItems_.front().itemId;
        if (newSkinUnlocked) {
            newSkinUnlocked->unlockedSkinId = pendingAlert_;
            newSkinUnlocked->Raise();
        }
    }
}

void PlayerSkinManager::Unlock(const ShopItem& shopItem) {
    if (skinsBag) skinsBag->Unlock(shopItem);
}

void PlayerSkinManager::SelectSkin(const ShopItem& shopItem) {
    if (currentSkin && skinsBag) currentSkin->skin = skinsBag->GetById(shopItem.Id);
    // The one place the selection is reported from here; the analytics dispatcher connects to it.
    if (reportSkinEvent) reportSkinEvent("skin_selected", shopItem.Id);
}

}  // namespace pobbin
