#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "skins/NewUnlockedItem.hpp"

namespace pobbin {

class GameEvent;
class SelectedSkin;
class ShopItem;
class UnlockableBag;

// The run's skin state: restores the saved unlocks, checks for new ones at start and after every
// finished stage, announces the first new skin and holds the selection. The first one of the run
// stays; later copies remove themselves.
class PlayerSkinManager : public Component {
public:
    // Authored.
    std::shared_ptr<UnlockableBag> skinsBag;
    std::shared_ptr<SelectedSkin> currentSkin;
    GameEvent* newSkinUnlocked = nullptr;
    // Analytics ("skin_selected" and the skin's id); unset, nothing is reported.
    std::function<void(const std::string& eventName, const std::string& skinId)> reportSkinEvent;

    static inline Ref<PlayerSkinManager> Instance;

    const std::vector<NewUnlockedItem>& newUnlockedItems() const { return newUnlockedItems_; }
    // The skin announced last and not yet looked at in the skin screen ("" when none): the menu's
    // skin button shows its alert while this is set.
    const std::string& pendingAlertSkinId() const { return pendingAlert_; }
    void ClearPendingAlert() { pendingAlert_.clear(); }

    bool CheckUnlockItens();
    void OnLevelFinished() { CheckUnlockItens(); }
    void Unlock(const ShopItem& shopItem);
    void SelectSkin(const ShopItem& shopItem);
    // Locks every skin of the bag except the one given; the hero takes off a skin locked again.
    void ResetUnlockStatus(const std::string& keptSkinId);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RestoreSavedUnlocks();
    void RememberUnlocks(const std::vector<NewUnlockedItem>& items);
    void DetectUnlocks();
    void AnnounceUnlocks();

    std::vector<NewUnlockedItem> newUnlockedItems_;
    std::string pendingAlert_;
};

}  // namespace pobbin
