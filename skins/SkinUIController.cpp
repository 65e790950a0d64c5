#include "skins/SkinUIController.hpp"

#include <cmath>

#include "core/GameEvent.hpp"
#include "flow/RankIconDisplay.hpp"
#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Text.hpp"
#include "progress/SaveSystem.hpp"
#include "skins/PanelFader.hpp"
#include "skins/PlayerSkinManager.hpp"
#include "skins/SelectedSkin.hpp"
#include "skins/SkinImagesDisplay.hpp"
#include "skins/SkinItensDisplay.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin {

namespace {
constexpr float SWIPE_PIXELS = 60;
}

void SkinUIController::Awake() { instance = this; }

void SkinUIController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void SkinUIController::Start() {
    display_ = modelDisplay ? static_cast<IItensDisplay*>(modelDisplay) : static_cast<IItensDisplay*>(imagesDisplay);
    if (display_) display_->SetBag(skinBag);
    if (selectSkinPanel) fader_ = selectSkinPanel->GetComponent<PanelFader>();
    if (newSkinAlertTag) newSkinAlertTag->SetActive(false);
    if (selectedSkin && !selectedSkin->skin && skinBag)
        selectedSkin->skin = skinBag->WearableOrDefault(SaveSystem::GetCurrentSkinId());
    // A skin announced while this screen was not loaded (at the end of a stage) still marks the button.
    PlayerSkinManager* manager = PlayerSkinManager::Instance.Get();
    if (manager && !manager->pendingAlertSkinId().empty() && newSkinAlertTag) newSkinAlertTag->SetActive(true);
    alone_ = Engine::HasCurrent() && Engine::Current().loadedScenes().size() == 1;
    if (alone_ && openWhenAlone) ShowPanel();
}

bool SkinUIController::panelOpen() const { return fader_ && fader_->shown(); }

int SkinUIController::AnnouncedIndex() const {
    const bool alert = newSkinAlertTag && newSkinAlertTag->activeSelf();
    PlayerSkinManager* manager = PlayerSkinManager::Instance.Get();
    std::string id = newSkinUnloked ? newSkinUnloked->unlockedSkinId : "";
    if (id.empty() && manager) id = manager->pendingAlertSkinId();
    if (alert && !id.empty() && skinBag && skinBag->GetIndex(id) >= 0) return skinBag->GetIndex(id);
    if (selectedSkin && selectedSkin->skin && skinBag) return std::max(skinBag->GetIndex(selectedSkin->skin->Id), 0);
    return 0;
}

void SkinUIController::ShowPanel() {
    if (modelDisplay) modelDisplay->gameObject().SetActive(true);
    if (fader_) fader_->ShowPanel();
    if (display_) display_->SlideToIndex(AnnouncedIndex());
    if (newSkinAlertTag) newSkinAlertTag->SetActive(false);
    if (PlayerSkinManager* manager = PlayerSkinManager::Instance.Get()) manager->ClearPendingAlert();
    if (skinPanelOpened) skinPanelOpened->Raise();
    LoadSkinData();
}

void SkinUIController::HidePanel() {
    if (modelDisplay) modelDisplay->gameObject().SetActive(false);
    if (fader_) fader_->HidePanel();
    if (skinPanelClosed) skinPanelClosed->Raise();
    if (alone_ && onClosedAlone) onClosedAlone();
}

void SkinUIController::Select() {
    if (!display_ || !skinBag) return;
    ShopItem* item = skinBag->GetByIndex(display_->GetDisplayedIndex());
    // The button is off for these; keys reach here too, so the same rule holds for them.
    if (!item || !item->unlocked || !selectedSkin) return;
    selectedSkin->SetSelectedSkin(item);
    // The one place a selection is reported; the analytics dispatcher connects to it.
    if (reportSkinEvent) reportSkinEvent("selected_skin", item->Id);
    if (skinSelected) skinSelected->Raise();
    LoadSkinData();
}

void SkinUIController::LoadSkinData() {
    if (!display_ || !skinBag) return;
    ShopItem* item = skinBag->GetByIndex(display_->GetDisplayedIndex());
    if (!item) return;
    if (skinNameText) skinNameText->text = item->Name;
    const bool selected = selectedSkin && selectedSkin->skin && selectedSkin->skin->Id == item->Id;
    ShowLockedState(*item);
    bool isNew = false;
    if (PlayerSkinManager* manager = PlayerSkinManager::Instance.Get())
        for (const NewUnlockedItem& n : manager->newUnlockedItems()) isNew = isNew || n.itemId == item->Id;
    if (newSkinUnlockedInnerTag) newSkinUnlockedInnerTag->SetActive(item->unlocked && !selected && isNew);
    std::string caption = selected ? Translatable("Selected") : Translatable("Select");
    Color colour = selected ? skinUIColors.colorSelected : skinUIColors.colorEnabled;
    if (!item->unlocked && item->unlockCriteria) {
        UnlockCriteriaDescriptionData data = item->unlockCriteria->GetDescription();
        caption = data.text;
        colour = skinUIColors.colorDisabled;
        if (rankIconDisplay) rankIconDisplay->SetIcon(data.rank);
    }
    if (selectButtonText) selectButtonText->text = caption;
    if (selectButton) selectButton->SetInteractable(item->unlocked && !selected);
    if (paintSelectButton) paintSelectButton(colour);
}

// A locked skin shows its lock, the medal it asks for and what unlocks it; an unlocked one still
// says what unlocked it, so a new skin reads as earned.
void SkinUIController::ShowLockedState(const ShopItem& item) {
    for (const Ref<SceneObject>& o : {rankIcon, lockIcon})
        if (o) o->SetActive(!item.unlocked);
    const std::string criteria = item.GetCriteriaString();
    if (unlockDescriptionHolder) unlockDescriptionHolder->SetActive(!criteria.empty() || !item.Description.empty());
    if (!unlockDescriptionText) return;
    if (criteria.empty()) {
        unlockDescriptionText->text = item.Description;
        return;
    }
    TextMessage what = item.unlockCriteria->GetCriteriaMessage();
    unlockDescriptionText->SetMessage(item.unlocked ? TextMessage("Unlocked: {0}", {std::move(what)}) : std::move(what));
}

void SkinUIController::OnNewSkinUnlocked() {
    if (newSkinAlertTag) newSkinAlertTag->SetActive(true);
}

void SkinUIController::ShowSkinButton() {
    if (skinButton) skinButton->SetActive(true);
}

void SkinUIController::HideSkinButton() {
    if (skinButton) skinButton->SetActive(false);
    if (newSkinAlertTag) newSkinAlertTag->SetActive(false);
}

void SkinUIController::OnMenuStateChanged(const GameEvent& menuStateChanged) { CheckMenuState(menuStateChanged.menuState); }

bool SkinUIController::CheckMenuState(MenuState menuState) {
    switch (menuState) {
        // The title is where a new player looks for it first, and it must be there again on the way back.
        case MenuState::Title:
        case MenuState::StageSelection:
        case MenuState::Options:
        case MenuState::Credits: ShowSkinButton(); return true;
        default: return false;  // the awards page leaves the button as it was
    }
}

void SkinUIController::Left() {
    if (!display_) return;
    display_->Left();
    OnUIScroll();
}

void SkinUIController::Right() {
    if (!display_) return;
    display_->Right();
    OnUIScroll();
}

void SkinUIController::Update() {
    if (!panelOpen()) return;
    if (Input::GetButtonDown("Left")) Left();
    else if (Input::GetButtonDown("Right")) Right();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetButtonDown("Jump")) Select();
    // Over the menu the menu's back key closes the panel (so the same press does not also step the
    // menu back a page); on its own the screen listens for it.
    if (alone_ && Input::GetBackKeyDown()) HidePanel();
    ReadSwipe();
}

// A finger (or the mouse acting as one) dragged sideways across the screen turns the carousel.
void SkinUIController::ReadSwipe() {
    const bool touching = Input::touchCount() > 0;
    const bool down = touching || Input::GetMouseButton(0);
    const Vector2 at = touching ? Input::GetTouch(0).position : Input::mousePosition();
    if (down && !swiping_) {
        swiping_ = true;
        swipeStart_ = at;
        return;
    }
    if (!swiping_) return;
    const float dx = at.x - swipeStart_.x;
    if (std::fabs(dx) >= SWIPE_PIXELS) {
        dx < 0 ? Right() : Left();
        swipeStart_ = at;
    }
    if (!down) swiping_ = false;
}

}  // namespace pobbin
