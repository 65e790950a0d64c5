#pragma once
#include <array>
#include <functional>

#include "core/MenuState.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace pobbin {

class CanvasGroup;
class GameEvent;
class SceneObject;
class Selectable;

// The main menu's five pages, one shown at a time. The page lives in a static state for the whole
// run, so a stage that sends the player back opens the stage selection instead of the title.
class MenuManager : public Component {
public:
    static inline MenuState menuState = MenuState::Title;
    static constexpr const char* MENU_STATE_CHANGED = "MenuStateChanged";

    // Authored: one page object per state, in state order, and what each page selects first so
    // keyboard and pad players always see where they are.
    std::array<Ref<SceneObject>, 5> pages;
    std::array<Ref<Selectable>, 5> firstSelections;
    Ref<SceneObject> bg;
    GameEvent* enterTitleEvent = nullptr;
    GameEvent* exitTitleEvent = nullptr;
    // Asked by the back key before anything else; answers true when it closed something (an open
    // confirmation), so one press never does two things.
    std::function<bool()> closeOverlay;
    // The back key on the title page. Unset, the game quits at once (as on phones).
    std::function<void()> askToQuit;
    // Authored: each page's group. In the first frames every page but the one shown is drawn once,
    // all but transparent and out of reach of the pointer, so its pictures and text are made
    // before a player first opens it and that frame does not stall.
    std::array<CanvasGroup*, 5> pageGroups{};
    bool warmUpPages = false;
    // Seconds of the page shown first before the others are drawn: the title's own first frames
    // carry only the title, so it is on screen and answering as soon as the game starts.
    float warmUpAfter = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetTitleSceenState();
    void SetStageSelectionState();
    void SetAwardsState();
    void SetOptionsState();
    void SetCreditsState();
    // One page up: the sub-pages lead to the stage selection, which leads to the title.
    void Back();

    static void ResetForTests() { menuState = MenuState::Title; }

private:
    void SetState(MenuState state);
    void StartUpScreen();
    void WarmUpNextPage();
    void SetWarming(std::size_t page, bool on);
    Routine SayShown();

    GameEvent* menuStateChanged_ = nullptr;
    std::size_t warming_ = 0;  // the page being drawn in advance, or past the last one
    double warmFrom_ = 0;      // the run's unscaled time the drawing in advance may begin
    bool warmShown_ = false;
};

}  // namespace pobbin
