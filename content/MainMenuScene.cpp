#include "content/MainMenuScene.hpp"

#include "content/DailyStageScene.hpp"
#include "content/EditorScene.hpp"
#include "content/MyStagesPage.hpp"
#include "content/GameAwards.hpp"
#include "content/HudSprites.hpp"
#include "content/LoaderScene.hpp"
#include "content/SkinScreen.hpp"
#include "content/UiParts.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "menus/ConfirmationPanel.hpp"
#include "menus/KeyRemapper.hpp"
#include "menus/MenuManager.hpp"
#include "menus/OptionsPanel.hpp"
#include "menus/WorldUIEventListener.hpp"
#include "platform/Application.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/MotionSettings.hpp"
#include "presentation/OnStartController.hpp"
#include "presentation/RecoloringButton.hpp"
#include "presentation/TallScreenLayout.hpp"
#include "skins/SkinUIController.hpp"
#include "progress/AwardsList.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

namespace {
constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, TOP_LEFT{0, 1};
const Color SKY = Color::FromBytes(0xC9, 0xE4, 0xF6);
// Narrower than an upright phone's canvas (about 650 units at 390 x 844), so the canvas scaler's
// own blend decides its units there, as on the phone turned sideways.
constexpr float PHONE_MINIMUM_WIDTH = 600;
}  // namespace

void MainMenuScene::Upright(SceneObject& page, SceneObject& element, Vector2 position, float scale) {
    if (!Application::isMobilePlatform) return;
    auto* layout = page.GetComponent<TallScreenLayout>();
    if (!layout) layout = page.AddComponent<TallScreenLayout>();
    const RectTransform& r = RectTransform::Of(element);
    layout->places.push_back({&element, r.anchoredPosition(), r.sizeDelta(), position, r.sizeDelta(), scale});
}

SceneObject* MainMenuScene::Page(SceneObject& canvas, const char* name) {
    SceneObject* page = ui::Fill(canvas, name);
    // Pages start hidden, so building them all shows none of them.
    page->SetActive(false);
    return page;
}

Button* MainMenuScene::BackButton(SceneObject& page, MenuManager& menu, int pageIndex) {
    // The button keeps a checked reference, so a press after the manager is gone does nothing.
    Ref<MenuManager> self = &menu;
    Button* back = ui::TextButton(page, "Back", TOP_LEFT, {24, -20}, {170, 64}, "Back", [self] {
        if (self) self->Back();
    }, {false, 28});
    // Fills the slot only when it is empty, so a choice made earlier stays. A page can also
    // overrule it afterwards: the options page puts its controls button there, while the credits
    // page keeps Back.
    if (!menu.firstSelections[static_cast<std::size_t>(pageIndex)]) menu.firstSelections[static_cast<std::size_t>(pageIndex)] = back;
    return back;
}

void MainMenuScene::Build(DailyStage* daily) {
    HudSprites::Register();
    GameEvent::Declare(ui::BUTTON_PRESSED);
    GameEvent::Declare(MenuManager::MENU_STATE_CHANGED);
    AwardsList::SetUp(GameAwards());
    // Started straight into the menu (tests, tools), the run still gets its transition.
    LoaderScene::BuildTransition();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* canvas = ui::ScreenCanvas("Menu", 10);
    // The pages are laid out for screens at least 4:3 wide; in a window made tall they shrink to fit.
    // A phone keeps the canvas's units as large held upright as sideways, so every button stays a
    // finger's size, and the pages rearrange their wide blocks upright instead (Upright).
    canvas->GetComponent<CanvasScaler>()->minimumWidth = Application::isMobilePlatform ? PHONE_MINIMUM_WIDTH : 1100;
    ui::Fill(*canvas, "Sky")->AddComponent<Image>()->color = SKY;
    SceneObject* bg = ui::Fill(*canvas, "Background");
    bg->AddComponent<Image>()->color = Color(1, 1, 1, 0.35f);

    SceneObject* holder = SceneObject::Create("Menu manager");
    auto* menu = holder->AddComponent<MenuManager>();
    menu->bg = bg;
    // Reaching the stage selection repairs the old world 9 stage 1 record once, before a medal shows.
    Ref<OnStartController> onStart = holder->AddComponent<OnStartController>();
    GameEvent* menuChanged = GameEvent::GetEvent(MenuManager::MENU_STATE_CHANGED);
    GameEventListener::Listen(*holder, MenuManager::MENU_STATE_CHANGED, [onStart, menuChanged] {
        if (onStart && menuChanged) onStart->PlayOnMenuChange(*menuChanged);
    });
    BuildTitle(*canvas, *menu);
    if (daily) DailyStageScene::BuildMenuEntry(*menu->pages[static_cast<std::size_t>(MenuState::Title)], *daily);
    EditorScene::BuildMenuEntry(*menu->pages[static_cast<std::size_t>(MenuState::Title)]);
    BuildStageSelection(*canvas, *menu);
    MyStagesPage::Build(*menu->pages[static_cast<std::size_t>(MenuState::StageSelection)]);
    BuildAwards(*canvas, *menu);
    OptionsPanel* options = BuildOptions(*canvas, *menu);
    BuildCredits(*canvas, *menu);
    ConfirmationPanel* confirm = BuildConfirmation(*canvas);  // last, so it draws over every page
    options->confirmationPanel = confirm;
    Ref<MenuManager> focusOwner = menu;
    confirm->pageFocus = [focusOwner]() -> Selectable* {
        return focusOwner ? focusOwner->firstSelections[static_cast<std::size_t>(MenuManager::menuState)].Get() : nullptr;
    };
    if (MotionSettings::Reduced()) confirm->transitionDuration = 0.08f;

    for (std::size_t i = 0; i < menu->pages.size(); ++i)
        if (menu->pages[i]) menu->pageGroups[i] = menu->pages[i]->AddComponent<CanvasGroup>();
    for (RecoloringButton* look : canvas->GetComponentsInChildren<RecoloringButton>(true)) look->focusOnHover = true;
    menu->warmUpPages = true;
    menu->warmUpAfter = 0.4f;

    // The skin button and screen load over the menu. While the skin panel shows its 3D carousel the
    // menu's own pages step aside, and they come back when it closes.
    SkinScreen::AddLoader();
    for (const char* name : {"SkinPanelOpened", "SkinPanelClosed"}) GameEvent::Declare(name);
    Ref<SceneObject> menuCanvas = canvas;
    for (bool opened : {true, false}) {
        GameEventListener::Listen(opened ? "SkinPanelOpened" : "SkinPanelClosed", [menuCanvas, opened] {
            if (menuCanvas) menuCanvas->SetActive(!opened);
        });
    }

    Ref<ConfirmationPanel> panel = confirm;
    Ref<KeyRemapper> keys = Object::FindObjectOfType<KeyRemapper>(true);
    Ref<WorldUIEventListener> notices = Object::FindObjectOfType<WorldUIEventListener>(true);
    menu->closeOverlay = [panel, keys, notices] {
        if (keys && keys->TakesBackKey()) return true;  // it cancels the wait itself
        if (notices && notices->TakesBackKey()) return true;  // it closes the notice itself
        if (SkinUIController* skins = SkinUIController::instance.Get(); skins && skins->panelOpen()) {
            skins->HidePanel();
            return true;
        }
        if (!panel || !panel->isOpen()) return false;
        panel->CloseAll();
        return true;
    };
    // On a phone the back key on the title leaves at once, as its other apps do; on a desktop a
    // stray Escape must not end the game.
    if (!Application::isMobilePlatform) {
        menu->askToQuit = [panel] {
            if (!panel) return;
            panel->SetQuestionPanel("Quit Pobbin?", Translatable("Your progress is saved."), [] { Application::Quit(); }, false);
            panel->ShowQuestion();
        };
    }
}

void MainMenuScene::BuildTitle(SceneObject& canvas, MenuManager& menu) {
    SceneObject* page = Page(canvas, "Title page");
    menu.pages[static_cast<std::size_t>(MenuState::Title)] = page;
    ui::Label(*page, "Title", TOP, {0, -70}, {900, 150}, "Pobbin", 120);
    ui::Label(*page, "Tagline", TOP, {0, -215}, {900, 44}, "Hop, think, and reach the goal", 30,
              Color::FromBytes(0x4A, 0x4D, 0x66));
    Ref<MenuManager> self = &menu;
    auto call = [self](void (MenuManager::*f)()) {
        return [self, f] {
            if (self) (self.Get()->*f)();
        };
    };
    Button* play = ui::TextButton(*page, "Play", CENTRE, {0, -10}, {360, 84}, "Play", call(&MenuManager::SetStageSelectionState),
                                  {true, 40});
    menu.firstSelections[static_cast<std::size_t>(MenuState::Title)] = play;
    ui::ButtonStyle secondary{false, 30};
    // A phone's taller buttons come closer together, so the row fits across it held upright.
    const bool phone = Application::isMobilePlatform;
    const float x = phone ? 204 : 250;
    const Vector2 size = phone ? Vector2{190, 66} : Vector2{220, 66};
    ui::TextButton(*page, "Awards", CENTRE, {-x, -120}, size, "Awards", call(&MenuManager::SetAwardsState), secondary);
    ui::TextButton(*page, "Options", CENTRE, {0, -120}, size, "Options", call(&MenuManager::SetOptionsState), secondary);
    ui::TextButton(*page, "Credits", CENTRE, {x, -120}, size, "Credits", call(&MenuManager::SetCreditsState), secondary);
    // The skin screen's button goes here, under the three, when the skins come.
    if (!Application::isMobilePlatform)
        ui::TextButton(*page, "Quit", CENTRE, {0, -215}, {220, 60}, "Quit", [self] {
            if (self && self->askToQuit) self->askToQuit();
        }, secondary);
}

// Builds two cards under one full-screen root, a question and a result, and wires their labels and
// buttons into the panel. Both sit at the centre, so they are meant to show one at a time.
ConfirmationPanel* MainMenuScene::BuildConfirmation(SceneObject& canvas) {
    SceneObject* root = ui::Fill(canvas, "Confirmation");
    root->AddComponent<Image>()->color = Color(0.08f, 0.09f, 0.16f, 0.45f);  // keeps clicks off the page
    auto* panel = root->AddComponent<ConfirmationPanel>();
    Ref<ConfirmationPanel> self = panel;
    // The same guarded callback as on the title page, here for the panel's own methods.
    auto on = [self](void (ConfirmationPanel::*f)()) {
        return [self, f] {
            if (self) (self.Get()->*f)();
        };
    };
    Image* question = ui::Card(*root, "Question", CENTRE, {0, 0}, {640, 330}, ui::CARD, 28);
    SceneObject& q = question->gameObject();
    // The texts start empty; whoever asks a question supplies them through SetQuestionPanel.
    panel->titleDisplay = ui::Label(q, "Title", TOP, {0, -40}, {580, 64}, "", 48);
    panel->detailsDisplay = ui::Label(q, "Details", TOP, {0, -120}, {580, 44}, "", 28);
    panel->detailsDisplay->richText = true;
    // No takes the style that Play has and Yes the one the title page calls secondary, so No
    // stands out.
    panel->noButton = ui::TextButton(q, "No", {0.5f, 0}, {-140, 40}, {230, 72}, "No", on(&ConfirmationPanel::No), {true, 32});
    panel->yesButton = ui::TextButton(q, "Yes", {0.5f, 0}, {140, 40}, {230, 72}, "Yes", on(&ConfirmationPanel::Yes), {false, 32});
    panel->questionPanel = &ui::Holder(*question);
    Image* result = ui::Card(*root, "Result", CENTRE, {0, 0}, {640, 260}, ui::CARD, 28);
    SceneObject& r = result->gameObject();
    panel->resultsDisplay = ui::Label(r, "Text", TOP, {0, -60}, {580, 60}, "", 34);
    panel->okayButton = ui::TextButton(r, "Okay", {0.5f, 0}, {0, 40}, {260, 72}, "Okay", on(&ConfirmationPanel::Okay), {true, 32});
    panel->resultsPanel = &ui::Holder(*result);
    // Comes after the fields are wired, so the panel starts closed and its full-screen image does
    // not cover the menu.
    panel->CloseAll();
    return panel;
}

}  // namespace pobbin
