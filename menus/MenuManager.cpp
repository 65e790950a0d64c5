#include "menus/MenuManager.hpp"

#include <string>

#include "core/GameEvent.hpp"
#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Selectable.hpp"

namespace pobbin {

void MenuManager::Awake() { menuStateChanged_ = GameEvent::GetEvent(MENU_STATE_CHANGED); }

void MenuManager::Start() {
    warmFrom_ = Time::unscaledTime + warmUpAfter;
    StartUpScreen();
    StartRoutine(SayShown());
}

// After the menu's first frame is out, with its first button in hand: how long the game takes to
// answer is read from this line (bench_start).
Routine MenuManager::SayShown() {
    co_await EndOfFrame();
    Log::Info("menu", std::string(menuState == MenuState::Title ? "the title" : "a page") + " is on screen and takes keys");
}

// One page per two frames: up for a frame (drawn faintly), then down again.
void MenuManager::WarmUpNextPage() {
    if (warmShown_) {
        SetWarming(warming_, false);
        warmShown_ = false;
        ++warming_;
        return;
    }
    while (warming_ < pages.size() && (!pages[warming_] || !pageGroups[warming_] || warming_ == static_cast<std::size_t>(menuState)))
        ++warming_;
    if (warming_ >= pages.size()) {
        warmUpPages = false;
        return;
    }
    SetWarming(warming_, true);
    warmShown_ = true;
}

void MenuManager::SetWarming(std::size_t page, bool on) {
    CanvasGroup* group = pageGroups[page];
    group->SetAlpha(on ? 0.004f : 1.0f);
    group->blocksRaycasts = !on;
    group->interactable = !on;
    pages[page]->SetActive(on);
    // A page that takes the focus as it starts must not keep it from the page shown.
    if (on)
        if (Selectable* first = firstSelections[static_cast<std::size_t>(menuState)].Get()) first->Select();
}

void MenuManager::Update() {
    if (warmUpPages && Time::unscaledTime >= warmFrom_) WarmUpNextPage();
    // A pad works the menu alone: its right button goes back (its bottom one presses the selected
    // button, as on every screen).
    if (Input::GetBackKeyDown() || Input::GetGamepadButtonDown(GamepadButton::East)) Back();
}

void MenuManager::Back() {
    if (closeOverlay && closeOverlay()) return;
    switch (menuState) {
        case MenuState::Awards:
        case MenuState::Options:
        case MenuState::Credits: SetStageSelectionState(); break;
        case MenuState::StageSelection: SetTitleSceenState(); break;
        case MenuState::Title:
            if (askToQuit) {
                askToQuit();
            } else {
                Application::Quit();
            }
            break;
    }
}

void MenuManager::SetTitleSceenState() {
    if (enterTitleEvent) enterTitleEvent->Raise();
    SetState(MenuState::Title);
}

void MenuManager::SetStageSelectionState() {
    if (exitTitleEvent) exitTitleEvent->Raise();
    SetState(MenuState::StageSelection);
}

void MenuManager::SetAwardsState() { SetState(MenuState::Awards); }
void MenuManager::SetOptionsState() { SetState(MenuState::Options); }
void MenuManager::SetCreditsState() { SetState(MenuState::Credits); }

void MenuManager::SetState(MenuState state) {
    // A page asked for while it is drawn in advance is simply shown.
    if (warmShown_) {
        SetWarming(warming_, false);
        warmShown_ = false;
        ++warming_;
    }
    menuState = state;
    StartUpScreen();
    Log::Info("menu", "page " + std::to_string(static_cast<int>(state)) + " shown");
}

void MenuManager::StartUpScreen() {
    const auto shown = static_cast<std::size_t>(menuState);
    // Hide first, so a page never sees another one still up when it starts.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] && i != shown) pages[i]->SetActive(false);
    if (pages[shown]) pages[shown]->SetActive(true);
    if (bg) bg->SetActive(menuState != MenuState::Title);
    if (Selectable* first = firstSelections[shown].Get()) {
        if (EventSystem* events = EventSystem::current()) events->firstSelectedGameObject = &first->gameObject();
        first->Select();
    }
    if (menuStateChanged_) {
        menuStateChanged_->menuState = menuState;
        menuStateChanged_->Raise();
    }
}

}  // namespace pobbin
