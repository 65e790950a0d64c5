#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/MenuState.hpp"
#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class Button;
class GameEvent;
class IItensDisplay;
class PanelFader;
class RankIconDisplay;
class SceneObject;
class SelectedSkin;
class ShopItem;
class SkinImagesDisplay;
class SkinItensDisplay;
class Text;
class UnlockableBag;

struct SkinUIColors {
    Color colorEnabled;
    Color colorDisabled;
    Color colorSelected;
};

// The skin screen: a carousel of every skin, the shown skin's name and state (selected, selectable,
// or locked with what unlocks it), and the select button. Its panel opens over the menu from the skin
// button, which the menu shows on some of its pages and marks when a new skin has been unlocked.
// Keys and pads: left and right turn the carousel, Return or the jump button selects, Escape closes;
// a swipe turns it too, and every control is also a button for the mouse and fingers.
class SkinUIController : public Component {
public:
    // Authored.
    std::shared_ptr<SelectedSkin> selectedSkin;
    std::shared_ptr<UnlockableBag> skinBag;
    SkinItensDisplay* modelDisplay = nullptr;  // optional; the pictures are used without it
    SkinImagesDisplay* imagesDisplay = nullptr;
    Ref<SceneObject> newSkinAlertTag, skinButton, selectSkinPanel, rankIcon, lockIcon, unlockDescriptionHolder,
        newSkinUnlockedInnerTag;
    RankIconDisplay* rankIconDisplay = nullptr;
    Text* skinNameText = nullptr;
    Text* selectButtonText = nullptr;
    Text* unlockDescriptionText = nullptr;
    Button* selectButton = nullptr;
    // Paints the select button (its picture and its resting colour); unset, the colour is not shown.
    std::function<void(const Color&)> paintSelectButton;
    SkinUIColors skinUIColors;
    GameEvent* skinSelected = nullptr;
    GameEvent* newSkinUnloked = nullptr;
    GameEvent* skinPanelOpened = nullptr;
    GameEvent* skinPanelClosed = nullptr;  // raised when the panel goes, so a screen under it comes back
    // Analytics ("selected_skin" and the skin's id); unset, nothing is reported.
    std::function<void(const std::string& eventName, const std::string& skinId)> reportSkinEvent;
    // Runs when the panel is closed while no menu lies under it (the screen was opened on its own).
    std::function<void()> onClosedAlone;
    bool openWhenAlone = true;  // a skin scene loaded on its own (no menu under it) opens its panel

    // The skin screen of the loaded skin scene, or null.
    static inline Ref<SkinUIController> instance;

    IItensDisplay* display() const { return display_; }
    bool panelOpen() const;

    void Select();
    void ShowPanel();
    void HidePanel();
    void OnNewSkinUnlocked();
    void ShowSkinButton();
    void HideSkinButton();
    void OnMenuStateChanged(const GameEvent& menuStateChanged);
    bool CheckMenuState(MenuState menuState);
    void OnUIScroll() { LoadSkinData(); }
    void Left();
    void Right();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadSkinData();
    void ShowLockedState(const ShopItem& item);
    void ReadSwipe();
    int AnnouncedIndex() const;

    IItensDisplay* display_ = nullptr;
    PanelFader* fader_ = nullptr;
    bool alone_ = false;
    bool swiping_ = false;
    Vector2 swipeStart_;
};

}  // namespace pobbin
