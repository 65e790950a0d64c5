#include <filesystem>

#include "core/BufferMoveSettings.hpp"
#include "platform/Object.hpp"
#include "flow/HUDManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "flow/RankIconDisplay.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "flow/ResultsPanel.hpp"
#include "input/KeyBindingSettings.hpp"
#include "menus/ConfirmationPanel.hpp"
#include "menus/ControlTypeManager.hpp"
#include "menus/KeyRemapper.hpp"
#include "platform/Input.hpp"
#include "platform/Preferences.hpp"
#include "platform/ui/Text.hpp"
#include "menus/LockScreen.hpp"
#include "menus/WorldUIEventListener.hpp"
#include "platform/Application.hpp"
#include "stages/StageFile.hpp"
#include "tests/menus/MenuFixture.hpp"
#include "stages/WorldDataScriptableObject.hpp"
#include "skins/PlayerSkinManager.hpp"
#include "skins/ShopItem.hpp"
#include "skins/SkinUIController.hpp"
#include "skins/UnlockableBag.hpp"
#include "services/AnalyticsSwitch.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "audio/SoundManagerPanel.hpp"
#include "presentation/SelectableButton.hpp"
#include "presentation/WindowSettings.hpp"
#include "tests/presentation/RecordingWindowControl.hpp"

#include <algorithm>
#include <set>

namespace pobbin::testing {
namespace {

using Type = WorldUIEvent::NotificationType;

// Six medals of world 1 as the end of the sixth stage leaves them: world 2 opened and announced.
void SixMedalsInWorldOne() {
    // The result is dropped on purpose; what counts is that the total is asked for while none of
    // these medals is saved, so the updates below take it from there to six.
    StaticDataManager::totalMedals();  // the run had started before the sixth medal
    for (int s = 1; s <= 6; ++s) {
        SaveSystem::UnlockLevel(1, s);
        SaveSystem::UpdateBest(1, s, Rank::Bronze);
    }
    // Both updates come after the loop because they work from the saved medals. The announcement
    // test checks that this leaves an Unlock event for world 2 in the queue.
    StaticDataManager::UpdateTotalScore();
    StaticDataManager::UpdateWorldsList();
}

// The search must find the panel while it is closed too: the tests call isOpen() on the result,
// without a null check, right after the question has been answered.
ConfirmationPanel* Confirmation() { return Object::FindObjectOfType<ConfirmationPanel>(true); }

TEST_F(MenuTest, AFreshStartShowsTheTitleThenStageOneOpenAndTheRestLocked) {
    Launch();
    EXPECT_EQ(PagesShown(), 1);
    EXPECT_EQ(Selected(), &ButtonNamed("Play")->gameObject()) << "keys start on Play";
    Key(KeyCode::Return);
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    EXPECT_EQ(Selection()->currentWorld(), 1);
    EXPECT_TRUE(StageButtonAt(1)->unlocked());
    for (int s = 2; s <= 10; ++s) EXPECT_FALSE(StageButtonAt(s)->unlocked()) << s;
    EXPECT_EQ(Selected(), &StageButtonAt(1)->gameObject());
    // The world goes by its name as well as its number, on every page it slides to.
    EXPECT_EQ(Selection()->worldGroup->worldNameDisplay->text, "Meadow Steps");
    Selection()->ScrollRight();
    ASSERT_TRUE(h.StepUntil([] { return !Selection()->onTransition(); }, 3));
    EXPECT_EQ(Selection()->worldGroup->worldNameDisplay->text, "Dusk Harbour");
    Selection()->ScrollLeft();
    ASSERT_TRUE(h.StepUntil([] { return !Selection()->onTransition(); }, 3));
    Selection()->ScrollLeft();
    ASSERT_TRUE(h.StepUntil([] { return !Selection()->onTransition(); }, 3));
    EXPECT_EQ(Selection()->worldGroup->worldNameDisplay->text, "Starlight Vault");
}

// While the other pages are drawn in advance the title already answers, and only one page shows.
TEST_F(MenuTest, TheTitleAnswersWhileItsPagesAreDrawnInAdvance) {
    SceneManager::LoadNow(0);
    ASSERT_TRUE(h.StepUntil([&] { return Menu() && Shown(MenuState::Title) && !Transitioning(); }, 10));
    ASSERT_TRUE(Menu()->warmUpPages);
    // The title's first frames are its own; then a page is up, faintly.
    EXPECT_EQ(PagesShown(), 1);
    h.StepSeconds(Menu()->warmUpAfter);
    h.Step(2);
    EXPECT_EQ(PagesShown(), 2);
    Key(KeyCode::Return, 0.5f);
    EXPECT_TRUE(Shown(MenuState::StageSelection));
    EXPECT_EQ(PagesShown(), 1);
    EXPECT_EQ(Selected(), &StageButtonAt(1)->gameObject());
}

TEST_F(MenuTest, PlayingStageOneAndChoosingTheMenuReturnsToTheSelectionWithItsMedal) {
    Launch();
    Key(KeyCode::Return);
    Key(KeyCode::Return);  // stage 1
    ASSERT_TRUE(WaitForScene("Level101"));
    // Through the stage's tutorial pages, if it has any, as a keyboard player turns them.
    ASSERT_TRUE(h.StepUntil([&] {
        const bool playing = Object::FindObjectOfType<GameManager>() && Object::FindObjectOfType<GameManager>()->IsPlaying();
        if (!playing && Object::FindObjectOfType<GameManager>() && Object::FindObjectOfType<GameManager>()->OnTutorial()) h.input().Tap(KeyCode::Return);
        return playing;
    }, 15));
    ASSERT_TRUE(h.StepUntil([] {  // the opening show ends with the hero's controls on
        SceneObject* hero = Object::FindWithTag("Player");
        return hero && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled();
    }, 10));
    std::string error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / "Level101.stage", error);
    ASSERT_TRUE(stage) << error;
    for (char move : stage->best) {
        const KeyCode key = move == 'U' ? KeyCode::UpArrow : move == 'R' ? KeyCode::RightArrow
                          : move == 'D' ? KeyCode::DownArrow : move == 'L' ? KeyCode::LeftArrow : KeyCode::Space;
        Key(key, 0.9f);
    }
    ResultsPanel* results = nullptr;
    ASSERT_TRUE(h.StepUntil([&] {
        results = Object::FindObjectOfType<ResultsPanel>();
        return results != nullptr;
    }, 10));
    h.StepSeconds(1);
    Button* menu = ButtonNamed("Menu");
    ASSERT_TRUE(menu) << "the results panel offers the menu beside the next stage";
    Click(*menu);
    ASSERT_TRUE(WaitForScene("MainMenu"));
    h.StepSeconds(0.3f);
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    EXPECT_EQ(StageButtonAt(1)->rankIconDisplay->image->sprite, Sprite::Load("MedalGold"));
    EXPECT_TRUE(StageButtonAt(1)->rankDisplay->activeSelf());
    EXPECT_EQ(SaveSystem::GetCurrent(1, 1).rank, Rank::Gold);
    EXPECT_TRUE(StageButtonAt(2)->unlocked());
    EXPECT_FALSE(StageButtonAt(3)->unlocked());
}

// The results panel answers the keys as soon as it shows, before any button has the focus: the back
// key goes to the menu, Return takes the way on (the next stage).
TEST_F(MenuTest, TheResultsPanelAnswersTheBackKeyAndReturnBeforeAnyFocus) {
    std::string error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / "Level101.stage", error);
    ASSERT_TRUE(stage) << error;
    Launch();
    for (KeyCode answer : {KeyCode::Escape, KeyCode::Return}) {
        SCOPED_TRACE(answer == KeyCode::Escape ? "Escape" : "Return");
        if (answer == KeyCode::Escape) Key(KeyCode::Return);  // Play, the first time
        Key(KeyCode::Return);  // the focused stage 1
        ASSERT_TRUE(WaitForScene("Level101"));
        ASSERT_TRUE(h.StepUntil([&] {
            GameManager* gm = Object::FindObjectOfType<GameManager>();
            if (gm && gm->OnTutorial()) h.input().Tap(KeyCode::Return);
            SceneObject* hero = Object::FindWithTag("Player");
            return gm && gm->IsPlaying() && hero && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled();
        }, 15));
        for (char move : stage->best)
            Key(move == 'U' ? KeyCode::UpArrow : move == 'R' ? KeyCode::RightArrow : move == 'D' ? KeyCode::DownArrow
                                                                                                   : KeyCode::LeftArrow, 0.9f);
        ASSERT_TRUE(h.StepUntil([&] {
            auto* results = Object::FindObjectOfType<ResultsPanel>();
            return results && results->gameObject().activeInHierarchy();
        }, 10));
        if (answer == KeyCode::Escape) {  // once: every label of the panel at 28 or more
            h.StepSeconds(1);
            // (The medal card inside it is the HUD's own card, sized with the HUD.)
            auto* panel = Object::FindObjectOfType<ResultsPanel>();
            const SceneObject* medalCard = &panel->rankingCountDisplay->gameObject();
            for (Text* t : panel->gameObject().GetComponentsInChildren<Text>()) {
                bool inCard = false;
                for (const Transform* p = &t->transform(); p; p = p->parent()) inCard = inCard || &p->gameObject() == medalCard;
                if (t->text.empty() || !t->isActiveAndEnabled() || inCard) continue;
                EXPECT_GE(t->fontSize, 28.0f) << t->text;
            }
        }
        Key(answer);
        ASSERT_TRUE(WaitForScene(answer == KeyCode::Escape ? "MainMenu" : "Level102"));
        if (answer == KeyCode::Escape) {
            h.StepSeconds(0.3f);
            ASSERT_TRUE(Shown(MenuState::StageSelection));
        }
    }
}

TEST_F(MenuTest, AWorldOpenedByMedalsIsAnnouncedOnceAndNotAfterARestart) {
    SixMedalsInWorldOne();
    // Checks the setup before the menu runs: without a queued event the page would have nothing to
    // announce.
    ASSERT_TRUE(WorldUIEventListener::WorldHasEvent(2, Type::Unlock));
    Launch();
    Key(KeyCode::Return);
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    auto* listener = Selection()->GetComponent<WorldUIEventListener>();
    ASSERT_TRUE(listener->cutscenePanel->activeSelf()) << "the page waits for the player";
    // The world number alone does not tell that the slide is over, so the wait asks for both the
    // new world and the end of the transition.
    ASSERT_TRUE(h.StepUntil([] { return Selection()->currentWorld() == 2 && !Selection()->onTransition(); }, 5))
        << "the page slides to the opened world";
    EXPECT_TRUE(Selection()->lockScreen->shown()) << "closed until tapped open";
    h.StepSeconds(0.4f);
    TapAt({960, 540});
    // The event is gone from the queue as soon as the tap has been handled, while the lock may
    // still be opening; its end is waited for separately below.
    EXPECT_FALSE(WorldUIEventListener::WorldHasEvent(2, Type::Unlock));
    ASSERT_TRUE(h.StepUntil([] { return !Selection()->lockScreen->shown(); }, 3));
    EXPECT_FALSE(listener->cutscenePanel->activeSelf());
    // The file already holds the empty queue: a new run plays nothing.
    Restart();
    EXPECT_TRUE(SaveSystem::progress().uiEvents.empty());
    Key(KeyCode::Return);
    EXPECT_FALSE(Selection()->GetComponent<WorldUIEventListener>()->cutscenePanel->activeSelf());
    EXPECT_EQ(Selection()->currentWorld(), 2) << "the remembered world";
    EXPECT_FALSE(Selection()->lockScreen->shown());
}

// Every notice on the stage selection answers keys and the pad as it answers a tap, and the press
// that answers it reaches nothing behind it: not the stage button nor the arrow that has the focus,
// not the menu's back key. Return on the game's end opens the ending, as a click does.
TEST_F(MenuTest, NoticesAnswerKeysAndThePadAndNothingBehindThemTakesThePress) {
    SixMedalsInWorldOne();
    WorldUIEventListener::AddEvent(1, Type::Complete);
    WorldUIEventListener::AddEvent(1, Type::Complete);
    WorldUIEventListener::AddEvent(0, Type::Result);
    Launch();
    Key(KeyCode::Return);
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    auto* listener = Selection()->GetComponent<WorldUIEventListener>();
    h.StepSeconds(0.4f);
    ASSERT_TRUE(Selection()->newRecordDisplay->activeSelf());
    for (KeyCode close : {KeyCode::Return, KeyCode::Escape}) {
        ASSERT_TRUE(Selection()->newRecordDisplay->activeSelf()) << "the second completion";
        ASSERT_NE(Selected(), nullptr);
        Key(close, 0.4f);
        EXPECT_TRUE(Shown(MenuState::StageSelection)) << "the back key closed the notice, not the page";
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu") << "no stage started behind the notice";
    }
    EXPECT_EQ(std::count(SaveSystem::progress().uiEvents.begin(), SaveSystem::progress().uiEvents.end(),
                         WorldUIEvent(1, Type::Complete)), 0);
    // The opened world: the pad's bottom button opens its lock; the arrow that has the focus stays put.
    ASSERT_TRUE(h.StepUntil([] { return Selection()->currentWorld() == 2 && !Selection()->onTransition(); }, 5));
    h.StepSeconds(0.4f);
    h.input().PressButton(GamepadButton::South);
    h.Step();
    h.input().ReleaseButton(GamepadButton::South);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(WorldUIEventListener::WorldHasEvent(2, Type::Unlock));
    EXPECT_EQ(Selection()->currentWorld(), 2);
    // The game's end: Return opens the ending scene, not the stage behind the banner.
    ASSERT_TRUE(h.StepUntil([] { return Selection()->finishGameDisplay->activeSelf(); }, 5));
    h.StepSeconds(0.3f);
    Key(KeyCode::Return);
    EXPECT_TRUE(WaitForScene("Results"));
    EXPECT_TRUE(SaveSystem::progress().uiEvents.empty());
    (void)listener;
}

// The skins the run has unlocked, in the bag's order.
std::vector<std::string> UnlockedSkins() {
    std::vector<std::string> ids;
    const PlayerSkinManager* skins = PlayerSkinManager::Instance.Get();
    if (skins && skins->skinsBag)
        for (const auto& item : skins->skinsBag->shopItems)
            if (item->unlocked) ids.push_back(item->Id);
    return ids;
}

TEST_F(MenuTest, TheProgressResetAsksTwiceThenLocksEveryStageButTheFirstOnDisk) {
    SixMedalsInWorldOne();
    SaveSystem::progress().uiEvents.clear();
    SaveSystem::UpdateUIEvents();
    Launch();
    ASSERT_GT(UnlockedSkins().size(), 1u) << "six medals have earned a skin";
    Click(*ButtonNamed("Options"));
    ASSERT_TRUE(Shown(MenuState::Options));
    Click(*ButtonNamed("Value") /* the first option row */);
    Button* reset = nullptr;
    for (Button* b : Object::FindObjectsOfType<Button>())
        if (b->gameObject().transform().parent()->gameObject().name == "Reset") reset = b;
    ASSERT_TRUE(reset);
    Click(*reset);
    ASSERT_TRUE(Confirmation()->isOpen());
    Click(*ButtonNamed("No"));
    EXPECT_FALSE(Confirmation()->isOpen());
    EXPECT_EQ(SaveSystem::GetCurrent(1, 6).rank, Rank::Bronze) << "declining changes nothing";

    Click(*reset);
    Click(*ButtonNamed("Yes"));
    ASSERT_TRUE(ButtonNamed("Okay")) << "the second step: the result";
    EXPECT_EQ(UnlockedSkins(), std::vector<std::string>{"Default"}) << "the earned skins are locked again";
    Click(*ButtonNamed("Okay"));
    ASSERT_TRUE(h.StepUntil([] { return Menu() && Shown(MenuState::Title) && !Transitioning(); }, 10));
    SaveSystem::ResetForTests();  // read the file as the next run will
    EXPECT_TRUE(SaveSystem::GetCurrent(1, 1).unlocked);
    for (int w = 1; w <= 3; ++w)
        for (int s = (w == 1 ? 2 : 1); s <= 10; ++s) {
            EXPECT_FALSE(SaveSystem::GetCurrent(w, s).unlocked) << w << "-" << s;
            EXPECT_EQ(SaveSystem::GetCurrent(w, s).rank, Rank::None) << w << "-" << s;
        }
    EXPECT_FALSE(StaticDataManager::unlockedWorlds()[1]);
}

// From every page the back key goes one page up and always leaves exactly one page showing; on the
// title it asks before quitting, and a second press closes the question.
TEST_F(MenuTest, TheBackKeyGoesOnePageUpAndAsksBeforeQuitting) {
    Launch();
    struct Case {
        const char* button;
        MenuState page;
    };
    // The three pages are opened from the title, yet they sit below the stage selection: the first
    // Escape leads there and only the second one back to the title.
    for (Case c : {Case{"Awards", MenuState::Awards}, Case{"Options", MenuState::Options}, Case{"Credits", MenuState::Credits}}) {
        Click(*ButtonNamed(c.button));
        ASSERT_TRUE(Shown(c.page)) << c.button;
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_NE(Selected(), nullptr) << c.button << ": keys know where they are";
        Key(KeyCode::Escape);
        EXPECT_TRUE(Shown(MenuState::StageSelection)) << c.button;
        Key(KeyCode::Escape);
        EXPECT_TRUE(Shown(MenuState::Title)) << c.button;
        EXPECT_EQ(PagesShown(), 1);
    }
    Key(KeyCode::Escape);
    EXPECT_TRUE(Confirmation()->isOpen());
    // The flag must stay false until the question is answered with Yes; opening the question alone
    // must not set it.
    EXPECT_FALSE(Application::quitRequested);
    Key(KeyCode::Escape);
    EXPECT_FALSE(Confirmation()->isOpen());
    EXPECT_TRUE(Shown(MenuState::Title));
    Key(KeyCode::Escape);
    Key(KeyCode::Return);  // Yes is not the default: Return answers no
    EXPECT_FALSE(Application::quitRequested);
    Key(KeyCode::Escape);
    Click(*ButtonNamed("Yes"));
    EXPECT_TRUE(Application::quitRequested);
}

TEST_F(MenuTest, APadAloneReachesAStageAndComesBack) {
    Launch();
    // Holds the button for exactly one frame, then gives the menu the same 0.1 s to answer that
    // Key() gives.
    auto press = [&](GamepadButton b) {
        h.input().PressButton(b);
        h.Step();
        h.input().ReleaseButton(b);
        h.StepSeconds(0.1f);
    };
    press(GamepadButton::South);
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    press(GamepadButton::RightShoulder);
    ASSERT_TRUE(h.StepUntil([] { return Selection()->currentWorld() == 2 && !Selection()->onTransition(); }, 3));
    press(GamepadButton::East);
    EXPECT_TRUE(Shown(MenuState::Title));
    press(GamepadButton::South);
    // The page is expected to come back on world 2, where it was left. Had it returned to world 1,
    // the left shoulder would lead away from it and the wait below would run out.
    press(GamepadButton::LeftShoulder);
    ASSERT_TRUE(h.StepUntil([] { return Selection()->currentWorld() == 1 && !Selection()->onTransition(); }, 3));
    press(GamepadButton::South);
    ASSERT_TRUE(WaitForScene("Level101"));
}

TEST_F(MenuTest, KeysAreRemappedRefusedWhenTakenAndRestored) {
    Launch();
    Click(*ButtonNamed("Options"));
    KeyRemapper* keys = Object::FindObjectOfType<KeyRemapper>();
    ASSERT_TRUE(keys);
    Click(*ButtonNamed("Key Up"));
    // listening() is the index of the row waiting for a key, in the order of keyLabels: 0 is Up, 1
    // is Down, and -1 means that no row is waiting.
    EXPECT_EQ(keys->listening(), 0);
    Key(KeyCode::I);
    EXPECT_EQ(keys->keyLabels[0]->text, "Up: I");
    EXPECT_EQ(Input::GetBinding("Up").keys, std::vector<KeyCode>{KeyCode::I});
    // The preference holds the key code as a plain number, so changing the numbers of KeyCode
    // would change the meaning of saved keys.
    EXPECT_EQ(Preferences::GetInt(KeyBindingSettings::PreferenceKey("Up")), static_cast<int>(KeyCode::I));

    Click(*ButtonNamed("Key Down"));
    Key(KeyCode::I);
    EXPECT_EQ(keys->messageDisplay->text, "I is already Up");
    EXPECT_EQ(keys->keyLabels[1]->text, "Down: Down arrow") << "a refused key changes nothing";
    Click(*ButtonNamed("Key Down"));
    Key(KeyCode::Escape);
    EXPECT_EQ(keys->listening(), -1);
    EXPECT_TRUE(Shown(MenuState::Options)) << "Escape while waiting keeps the key and the page";

    // The next run starts from the defaults and takes the player's keys over them.
    Input::RestoreDefaultBindings();
    Restart();
    EXPECT_EQ(Input::GetBinding("Up").keys, std::vector<KeyCode>{KeyCode::I});
    Click(*ButtonNamed("Options"));
    Click(*ButtonNamed("Default keys"));
    // Only the first key is compared because the default binding holds more than one: W moves up
    // as well.
    EXPECT_EQ(Input::GetBinding("Up").keys.front(), KeyCode::UpArrow);
    // Restoring removes the stored key instead of writing the default one, so a later run has
    // nothing to put over its defaults.
    EXPECT_FALSE(Preferences::HasKey(KeyBindingSettings::PreferenceKey("Up")));
}

TEST_F(MenuTest, APhonesOptionsHaveNoKeysToRemap) {
    Application::isMobilePlatform = true;
    Launch();
    TapAt(ButtonNamed("Options")->screenCenter());
    ASSERT_TRUE(Shown(MenuState::Options));
    EXPECT_FALSE(Object::FindObjectOfType<KeyRemapper>(true)) << "no key rows on a touch screen";
    EXPECT_FALSE(ButtonNamed("Key Up"));
    EXPECT_FALSE(ButtonNamed("Default keys"));
    EXPECT_TRUE(Object::FindObjectOfType<ControlTypeManager>()) << "the touch controls stay";
}

TEST_F(MenuTest, SwipesTurnTheWorldsAndTapsPickAStage) {
    // Set before Launch so that the menu starts as it does on a phone. It also changes the title's
    // back key, which quits here without asking.
    Application::isMobilePlatform = true;
    Launch();
    TapAt(ButtonNamed("Play")->screenCenter());
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    // A finger moving left, from 1400 to 900, brings the next world, and one moving right the
    // previous. The 20 units of vertical drift show that a swipe need not be level.
    h.Swipe({1400, 500}, {900, 520});
    ASSERT_TRUE(h.StepUntil([] { return Selection()->currentWorld() == 2 && !Selection()->onTransition(); }, 3));
    h.Swipe({900, 500}, {1400, 480});
    ASSERT_TRUE(h.StepUntil([] { return Selection()->currentWorld() == 1 && !Selection()->onTransition(); }, 3));
    h.Swipe({900, 500}, {1400, 480});
    const int last = WorldDataScriptableObject::GetWorldData()->WorldCount();
    ASSERT_TRUE(h.StepUntil([last] { return Selection()->currentWorld() == last && !Selection()->onTransition(); }, 3))
        << "left of world 1 is the last world";
    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown(MenuState::Title));
    Key(KeyCode::Escape);
    EXPECT_TRUE(Application::quitRequested) << "a phone's back key leaves from the title at once";
    // A quit request is only a flag in this run, so the test clears it and carries on with the
    // same menu.
    Application::quitRequested = false;
    TapAt(ButtonNamed("Play")->screenCenter());
    // The page was left on the last world, so one swipe to the left wraps round to world 1, whose
    // first stage is tapped next.
    h.Swipe({1400, 500}, {900, 520});
    h.StepSeconds(1);
    TapAt(StageButtonAt(1)->ButtonComponent()->screenCenter());
    EXPECT_EQ(Selection()->currentWorld(), 1);
    ASSERT_TRUE(WaitForScene("Level101"));
}

// The skin screen loads over the menu: its panel opened from the stage selection puts the menu's
// pages aside for its carousel, and closing it brings the same page back.
// Reaching the stage selection, not the title, runs the save's one-off check of the old gold record.
TEST_F(MenuTest, ShowingTheStageSelectionRunsTheOldGoldRecordCheck) {
    // The medal is saved before the menu starts, so the check finds a gold on 1-1 when it runs.
    SaveSystem::UpdateBest(1, 1, Rank::Gold);
    Launch();
    EXPECT_FALSE(SaveSystem::progress().checkStage91GoldBR) << "the title leaves it alone";
    Key(KeyCode::Return);  // Play
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    // The first flag shows that the check has run, which on the title it had not; the second is
    // its outcome for a save with gold on 1-1.
    EXPECT_TRUE(SaveSystem::progress().checkStage91GoldBR);
    EXPECT_TRUE(SaveSystem::progress().stage91GoldBR);
}

TEST_F(MenuTest, TheSkinPanelOpensOverTheMenuAndClosesBackToIt) {
    Launch();
    Key(KeyCode::Return);  // Play
    ASSERT_TRUE(Shown(MenuState::StageSelection));
    // The skin scene arrives some frames after the menu, and the calls below go straight through
    // the instance, so it has to exist first.
    ASSERT_TRUE(h.StepUntil([] { return SkinUIController::instance.Get() != nullptr; }, 3)) << "the skin scene loads over the menu";
    SkinUIController::instance->ShowPanel();
    h.StepSeconds(0.5f);
    EXPECT_FALSE(Shown(MenuState::StageSelection)) << "the menu steps aside for the carousel";
    SkinUIController::instance->HidePanel();
    h.StepSeconds(0.5f);
    EXPECT_TRUE(Shown(MenuState::StageSelection));

    // Escape closes the panel alone: the menu stays on the stage selection under it.
    SkinUIController::instance->ShowPanel();
    h.StepSeconds(0.5f);
    // The menu listens for the same key. If it acted on this press as well, it would go up to the
    // title, and the last check would fail.
    Key(KeyCode::Escape);
    h.StepSeconds(0.5f);
    EXPECT_FALSE(SkinUIController::instance->panelOpen());
    EXPECT_TRUE(Shown(MenuState::StageSelection)) << "the back key closed the panel, not the page";
}

// Focus rings shown on the menu's canvas, wherever they are.
int RingsShown() {
    int n = 0;
    for (SelectableButton* b : Object::FindObjectsOfType<SelectableButton>())
        n += b->cursor && b->cursor->activeInHierarchy();
    return n;
}

// The focus is always on a shown button with exactly one ring: on every control of the options page
// reached by keys (the mouse resting over another one), after the quit question is closed, and the
// skin button is on the title each time the title shows.
TEST_F(MenuTest, TheFocusIsAlwaysOnOneShownButtonWithOneRing) {
    Launch();
    ASSERT_TRUE(h.StepUntil([] { return SkinUIController::instance.Get() != nullptr; }, 3));
    EXPECT_TRUE(SkinUIController::instance->skinButton->activeInHierarchy()) << "a new run's title";
    Click(*ButtonNamed("Options"));
    ASSERT_TRUE(Shown(MenuState::Options));
    Input::SetMousePosition(ButtonNamed("Default keys")->screenCenter());  // resting there, not clicking
    h.StepSeconds(0.1f);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->name, "Default keys") << "the hovered button has the focus, not a second look";
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(Selected() ? Selected()->name : std::string("nothing"));
        ASSERT_NE(Selected(), nullptr);
        EXPECT_EQ(RingsShown(), 1);
        Key(KeyCode::DownArrow);
    }
    Key(KeyCode::Escape);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Shown(MenuState::Title));
    EXPECT_TRUE(SkinUIController::instance->skinButton->activeInHierarchy()) << "back on the title";
    Key(KeyCode::Escape);  // the quit question
    ASSERT_TRUE(Confirmation()->isOpen());
    Key(KeyCode::Escape);
    ASSERT_FALSE(Confirmation()->isOpen());
    ASSERT_NE(Selected(), nullptr) << "the first Return after the question would do nothing";
    EXPECT_TRUE(Selected()->activeInHierarchy());
    EXPECT_EQ(RingsShown(), 1);
    Key(KeyCode::Return);
    EXPECT_TRUE(Shown(MenuState::StageSelection)) << "Play had the focus back";
    Key(KeyCode::Escape);
    EXPECT_TRUE(SkinUIController::instance->skinButton->activeInHierarchy()) << "after Play then Escape";
}

// "Remember a move pressed mid-hop" is off on a new save, shows its state and keeps the choice as
// the preference "BufferMove"; a stage's hero takes it when the stage starts.
TEST_F(MenuTest, TheRememberedMoveIsAChoiceOffByDefaultAndKept) {
    Launch();
    Click(*ButtonNamed("Options"));
    ASSERT_TRUE(Shown(MenuState::Options));
    EXPECT_FALSE(BufferMoveSettings::On());
    Button* value = nullptr;
    for (Button* b : Object::FindObjectsOfType<Button>())
        if (b->gameObject().name == "Value" && b->transform().parent()->gameObject().name == "Buffer move") value = b;
    ASSERT_TRUE(value);
    Text* label = value->gameObject().GetComponentInChildren<Text>(true);
    EXPECT_EQ(label->text, "Off");
    Click(*value);
    EXPECT_EQ(label->text, "On");
    EXPECT_EQ(Preferences::GetInt(BufferMoveSettings::BUFFER_MOVE_KEY, -1), 1);
    Click(*value);
    EXPECT_EQ(label->text, "Off");
    EXPECT_EQ(Preferences::GetInt(BufferMoveSettings::BUFFER_MOVE_KEY, -1), 0);
}

// Every label the menu shows is at least 28 canvas units (28 pixels at 720p), on each page and on
// both pages of the awards.
TEST_F(MenuTest, EveryMenuLabelIsAtLeastTwentyEightAt720p) {
    SaveSystem::UpdateBest(1, 1, Rank::Gold);
    Launch();
    SceneObject* canvas = Menu()->pages[0]->transform().parent() ? &Menu()->pages[0]->transform().parent()->gameObject() : nullptr;
    ASSERT_TRUE(canvas);
    auto check = [&](const std::string& where) {
        h.StepSeconds(0.6f);
        for (Text* t : canvas->GetComponentsInChildren<Text>()) {
            if (t->text.empty() || !t->isActiveAndEnabled()) continue;
            EXPECT_GE(t->fontSize, 28.0f) << where << ": \"" << t->text << "\" (" << t->gameObject().name << ")";
        }
    };
    check("title");
    for (const char* page : {"Awards", "Options", "Credits"}) {
        Click(*ButtonNamed(page));
        check(page);
        if (std::string(page) == "Awards") {
            Click(*ButtonNamed("Next page"));
            check("awards, second page");
        }
        Key(KeyCode::Escape);
        Key(KeyCode::Escape);
    }
    Key(KeyCode::Return);
    check("stage selection");
    Selection()->ScrollRight();
    h.StepSeconds(0.5f);
    Selection()->ScrollRight();
    check("a locked world");
}

// The options page holds the two levels and the analytics switch: a level moved is applied to the
// run's mixer and kept as "Volume" or "BGM"; the switch turns analytics off and on again.
TEST_F(MenuTest, TheOptionsSetTheLevelsAndTheAnalyticsSwitch) {
    Launch();
    Click(*ButtonNamed("Options"));
    ASSERT_TRUE(Shown(MenuState::Options));
    auto* levels = Object::FindObjectOfType<SoundManagerPanel>();
    ASSERT_TRUE(levels);
    // The mixer has to be in place before the sliders move, because setting a value applies it to
    // the mixer at once.
    levels->mainMixer = AudioMixer::CreateStandard();
    // A level of -20 is kept as it is, while -40 is the bottom of the slider and is saved as
    // SILENCE_DB instead.
    levels->volumeSlider->SetValue(-20);
    levels->musicSlider->SetValue(-40);
    float db = 0;
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume", 0), -20);
    EXPECT_TRUE(levels->mainMixer->GetFloat("Volume", db) && db == -20);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("BGM", 0), AudioMixer::SILENCE_DB) << "the bottom of the slider is silence";
    ASSERT_TRUE(AnalyticsSwitch::IsEnabled());
    Button* analytics = nullptr;
    for (Button* b : Object::FindObjectsOfType<Button>())
        if (b->transform().parent() && b->transform().parent()->gameObject().name == "Analytics") analytics = b;
    ASSERT_TRUE(analytics);
    Click(*analytics);
    EXPECT_FALSE(AnalyticsSwitch::IsEnabled());
    Click(*analytics);
    EXPECT_TRUE(AnalyticsSwitch::IsEnabled());
}

// Every control a page shows is reached from the page's first selection with the arrow keys alone
// (a slider keeps left and right for its level), and walking down the options page goes row by row.
TEST_F(MenuTest, EveryControlOfEveryPageIsReachedWithTheArrowKeys) {
    RecordingWindowControl window;
    WindowSettings::window = &window;
    Launch();
    struct Case {
        const char* button;  // on the title; null for the title itself
        MenuState page;
    };
    for (Case c : {Case{nullptr, MenuState::Title}, Case{"Play", MenuState::StageSelection}, Case{"Awards", MenuState::Awards},
                   Case{"Options", MenuState::Options}, Case{"Credits", MenuState::Credits}}) {
        if (c.button) {
            ASSERT_TRUE(ButtonNamed(c.button)) << "no " << c.button << " on the title";
            Click(*ButtonNamed(c.button));
        }
        h.StepSeconds(1);
        ASSERT_TRUE(Shown(c.page)) << c.button;
        SceneObject* page = Menu()->pages[static_cast<std::size_t>(c.page)].Get();
        std::set<Selectable*> shown, reached;
        for (Selectable* s : page->GetComponentsInChildren<Selectable>())
            if (s->IsInteractable() && s->navigation.mode != Navigation::Mode::None) shown.insert(s);
        ASSERT_TRUE(Selected()) << "nothing selected on page " << static_cast<int>(c.page);
        std::vector<Selectable*> todo{Selected()->GetComponent<Selectable>()};
        while (!todo.empty()) {
            Selectable* s = todo.back();
            todo.pop_back();
            if (!s || !reached.insert(s).second) continue;
            const bool slider = dynamic_cast<Slider*>(s) != nullptr;
            for (MoveDirection d : {MoveDirection::Up, MoveDirection::Down, MoveDirection::Left, MoveDirection::Right})
                if (!slider || d == MoveDirection::Up || d == MoveDirection::Down) todo.push_back(s->FindSelectable(d));
        }
        for (Selectable* s : shown)
            EXPECT_TRUE(reached.count(s)) << s->gameObject().name << " under " << s->transform().parent()->gameObject().name
                                          << " cannot be reached on page " << static_cast<int>(c.page);
        for (int up = 0; up < 2 && !Shown(MenuState::Title); ++up) Key(KeyCode::Escape, 1);
    }

    Click(*ButtonNamed("Options"));
    h.StepSeconds(1);
    std::vector<float> rows{Selected()->GetComponent<Selectable>()->screenCenter().y};
    for (int i = 0; i < 8; ++i) {  // controls, remembered move, motion, window, sound, keys (3), progress
        Key(KeyCode::DownArrow);
        ASSERT_TRUE(Selected()) << "down step " << i + 1 << " left nothing selected";
        rows.push_back(Selected()->GetComponent<Selectable>()->screenCenter().y);
        EXPECT_LT(rows.back(), rows[rows.size() - 2]) << "down step " << i + 1 << " did not go one row down";
    }
    EXPECT_EQ(Selected()->transform().parent()->gameObject().name, "Reset");
    WindowSettings::window = nullptr;
}

// Fullscreen and the window's size are offered where the game has its own window: the buttons drive
// the window, keep the choice, and show what the window does on its own (F11, a drag).
TEST_F(MenuTest, TheWindowOptionsDriveTheWindowAndFollowIt) {
    RecordingWindowControl window;
    WindowSettings::window = &window;
    Launch();
    Click(*ButtonNamed("Options"));
    auto valueOf = [](const char* option) {
        for (Button* b : Object::FindObjectsOfType<Button>())
            if (b->transform().parent() && b->transform().parent()->gameObject().name == option) return b;
        // The cast gives both return statements the type Button*, which the lambda needs to deduce
        // its result. Null means that the page has no such row.
        return static_cast<Button*>(nullptr);
    };
    Button* full = valueOf("Fullscreen");
    Button* size = valueOf("Window size");
    ASSERT_TRUE(full && size);
    auto label = [](Button* b) { return b->gameObject().GetComponentInChildren<Text>()->text; };
    EXPECT_EQ(label(full), "Off");
    EXPECT_EQ(label(size), "1280 x 720");
    // One click steps to the next size on offer, here from 1280 x 720 to 1366 x 768, and the
    // window, the label and the preference must all agree.
    Click(*size);
    EXPECT_EQ(window.size, (WindowSize{1366, 768}));
    EXPECT_EQ(label(size), "1366 x 768");
    EXPECT_EQ(Preferences::GetInt(WindowSettings::WIDTH_KEY), 1366);
    Click(*full);
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(Preferences::GetInt(WindowSettings::FULLSCREEN_KEY), 1);
    EXPECT_EQ(label(full), "On");
    // The window is changed behind the menu's back, without a click; one frame must be enough for
    // the label to follow.
    window.fullscreen = false;  // F11
    h.Step();
    EXPECT_EQ(label(full), "Off");

    WindowSettings::window = nullptr;  // a browser page, a phone, a headless run
    // The rows are decided when the page is built, so taking the window away shows only after a
    // restart.
    Restart();
    Click(*ButtonNamed("Options"));
    EXPECT_FALSE(valueOf("Fullscreen"));
    EXPECT_FALSE(valueOf("Window size"));
}

}  // namespace
}  // namespace pobbin::testing
