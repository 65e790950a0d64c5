/*
 * Takes a GameManager through the life of a stage: scene start, pause, choice of controls,
 * navigation and the ending. StartAt sets the catalogue's cursor before it builds the scene,
 * because the manager takes its stage from there. What the manager did is then read from the
 * recording HUD, the reported levels, the recorded transitions and the saved progress. Settings
 * such as withHud and RecordTransitions must come before the build, since Managers looks at them
 * only while it wires the manager up. Tests that loop over cases destroy the manager, and the hero
 * where there is one, and step a frame before the next scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/UnitAnimationListener.hpp"
#include "platform/Object.hpp"
#include "input/KeyboardInputReader.hpp"
#include "progress/AwardsList.hpp"
#include "progress/ScriptableAward.hpp"
#include "platform/Input.hpp"
#include "tests/flow/FlowStageFixture.hpp"

namespace pobbin::testing {
namespace {

using GameState = GameManager::GameState;

class GameManagerTest : public FlowStage {};

// ---- stage start

TEST_F(GameManagerTest, SceneStartShowsTheStageReportsItAndEntersPlay) {
    StartAt(1, 2);
    GameEvent* levelStarted = GameEvent::GetEvent("LevelStarted");
    ASSERT_NE(levelStarted, nullptr);
    EXPECT_EQ(gm->LevelStarted, levelStarted);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_EQ(gm->player.Get(), &hero->gameObject());
    // StartAt takes world then stage, while the HUD is told stage then world, so (1, 2) arrives as
    // {2, 1}.
    EXPECT_EQ(hud.stageDisplays, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_TRUE(hud.tutorialButtonSet);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "level_start");
    EXPECT_EQ(reports[0].second.levelName, "2-1");  // stage first
    EXPECT_EQ(reports[0].second.stage, 2);
    EXPECT_EQ(reports[0].second.world, 1);
    EXPECT_EQ(reports[0].second.rank, Rank::None);
    EXPECT_EQ(Application::targetFrameRate, 60);
}

TEST_F(GameManagerTest, ANewTutorialHoldsTheTutorialStateUntilItIsClosed) {
    PendingTutorial pages;
    KeyboardInputReader* keys = nullptr;
    // The scene is built by hand because the tutorial must be attached before Begin starts the
    // manager; StartAt would already have started it.
    h.Build([&] {
        Layout({"."});
        Managers()->tutorial = &pages;
        pages.pages = SceneObject::Create("TutorialPages");
        UnitMovement* unit = ReadingHero(0, 0, Direction::Up);
        auto* listener = unit->gameObject().AddComponent<UnitAnimationListener>();
        listener->stageFlow = gm;
        keys = unit->GetComponent<KeyboardInputReader>();
        // The listener gets both the manager and the keyboard reader, and it is this reader whose
        // enabled state is checked below.
        listener->keys = keys;
    });
    Begin();
    EXPECT_EQ(gm->gameState, GameState::Tutorial);
    EXPECT_EQ(pages.inits, 1);
    EXPECT_FALSE(keys->enabled()) << "the hero's controls are off while the tutorial shows";

    // Closing has to do three things together: return to play, hide the pages and give the
    // controls back.
    gm->SetPlayingState();  // the last page closed
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_FALSE(pages.pages->activeSelf());
    EXPECT_TRUE(keys->enabled()) << "and on again once it closes";
}

// Stages 1 to 3 of world 1 have no jumping unless their thresholds grant jumps.
TEST_F(GameManagerTest, JumpIsAllowedFromStageFourOrWorldTwoOrWhenThresholdsGrantJumps) {
    struct Case {
        int world, stage;
        int jumps;  // -1: no thresholds
        bool allowed;
    };
    // Stage 3 with thresholds of zero jumps and stage 4 with the same thresholds lie on either
    // side of the limit. Stage 2 is let through by its two granted jumps alone, and world 2 from
    // its first stage on.
    const Case cases[] = {{1, 3, 0, false}, {1, 4, 0, true}, {1, 2, 2, true}, {2, 1, 0, true}, {1, 1, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "world " << c.world << " stage " << c.stage << " jumps " << c.jumps);
        // World 1 needs a fourth stage here, which the fixture's catalogue of three and two does
        // not have.
        auto made = MakeCatalogue({4, 1});
        catalogue = made.get();
        WorldDataScriptableObject::SetWorldData(made);
        StartAt(c.world, c.stage, c.jumps < 0 ? nullptr : Thresholds(9, c.jumps));
        EXPECT_EQ(gm->JumpIsAllowed(), c.allowed);
        EXPECT_EQ(hero->canJump, c.allowed);  // the hero is told at scene start
        Object::Destroy(&gm->gameObject());
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

// ---- pause

TEST_F(GameManagerTest, StartTogglesThePauseOnlyWhilePlayingAndBeforeTheGoal) {
    StartAt(1, 1);
    PressKey("Start");
    EXPECT_EQ(hud.pauseToggles, 1);
    PressKey("Start");
    EXPECT_EQ(hud.pauseToggles, 2);
    h.input().Press("Start");
    h.Step(10);  // held: no repeat
    h.input().Release("Start");
    EXPECT_EQ(hud.pauseToggles, 3);

    gm->levelEnded = true;  // the hero is inside the goal
    PressKey("Start");
    EXPECT_EQ(hud.pauseToggles, 3);

    // levelEnded is cleared again so that in the next two presses only the game state can hold the
    // pause back.
    gm->levelEnded = false;
    gm->gameState = GameState::Tutorial;
    PressKey("Start");
    gm->gameState = GameState::Outro;
    PressKey("Start");
    EXPECT_EQ(hud.pauseToggles, 3);
}

// An unplugged pad pauses a stage in play and says why; it does nothing before play or at the goal.
TEST_F(GameManagerTest, AnUnpluggedPadPausesTheStageInPlay) {
    StartAt(1, 1);
    // The frame after the removal gives the manager its chance to notice that the pad is gone.
    auto unplug = [&] {
        Input::RemoveGamepad();
        h.Step();
    };
    // The pad disappears with a direction held down. No release will ever arrive for it, so the
    // input must drop it by itself or the hero would go on being steered.
    h.input().PressButton(GamepadButton::DPadLeft);
    h.Step();
    unplug();
    EXPECT_EQ(hud.lostGamepadPauses, 1);
    EXPECT_TRUE(hud.pauseOpen);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::DPadLeft)) << "what the pad held stays held";
    EXPECT_FALSE(Input::GetButton("Left"));
    // A further frame without a pad must not pause again: the loss counts, not the absence.
    h.Step();
    EXPECT_EQ(hud.lostGamepadPauses, 1) << "one unplugging, one pause";
    // One press of Start closes the panel, which shows that the forced pause left the ordinary
    // toggle in step.
    PressKey("Start");
    EXPECT_FALSE(hud.pauseOpen);

    // The two conditions are tried one at a time: first the goal reached while still in play, then
    // the tutorial with levelEnded cleared.
    gm->levelEnded = true;
    unplug();
    gm->levelEnded = false;
    gm->gameState = GameState::Tutorial;
    unplug();
    EXPECT_EQ(hud.lostGamepadPauses, 1);
}

// ---- control type

TEST_F(GameManagerTest, OnlyAPhoneGetsTheStoredControlType) {
    struct Case {
        bool mobile;
        ScreenControlType applied;
        const char* layout;
    };
    // Both cases end with the on-screen buttons off, so the layout alone cannot tell them apart;
    // the applied type and the enabled readers do.
    const Case cases[] = {
        {false, ScreenControlType::None, "off"},
        {true, ScreenControlType::Gesture, "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mobile " << c.mobile);
        Application::isMobilePlatform = c.mobile;
        PlayerControlOptions::ResetForTests();
        // The choice is stored after the reset and before StartAt, so the starting scene finds it
        // in the preferences.
        Preferences::SetInt(PlayerControlOptions::ControlTypeTag, static_cast<int>(ScreenControlType::Gesture));
        hud.screenInputs.clear();
        StartAt(1, 1);
        EXPECT_EQ(PlayerControlOptions::ControlType(), c.applied);
        EXPECT_EQ(hud.screenInputs, std::vector<std::string>{c.layout});
        const bool gesture = c.applied == ScreenControlType::Gesture;
        EXPECT_EQ(hero->GetComponent<GestureInputReader>()->enabled(), gesture);
        // The screen reader is on whenever gestures are not, even on a desktop where no buttons
        // are shown.
        EXPECT_EQ(hero->GetComponent<ScreenInputReader>()->enabled(), !gesture);
        EXPECT_TRUE(hero->GetComponent<KeyboardInputReader>()->enabled());
        // The stored choice survives a desktop run.
        EXPECT_EQ(Preferences::GetInt(PlayerControlOptions::ControlTypeTag), static_cast<int>(ScreenControlType::Gesture));
        Object::Destroy(&gm->gameObject());
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

TEST_F(GameManagerTest, OnAPhoneTheButtonLayoutsFollowTheType) {
    Application::isMobilePlatform = true;
    StartAt(1, 1);  // nothing stored: the tilted buttons
    EXPECT_EQ(hud.screenInputs, std::vector<std::string>{"tilted"});
    gm->SetControlType(ScreenControlType::OnScreenBase);
    gm->SetControlType(ScreenControlType::Gesture);
    // The list keeps the order of the requests: the layout from scene start, then one entry for
    // each change. Gestures need no buttons, hence "off".
    EXPECT_EQ(hud.screenInputs, (std::vector<std::string>{"tilted", "base", "off"}));
    EXPECT_TRUE(hero->GetComponent<GestureInputReader>()->enabled());
    EXPECT_FALSE(hero->GetComponent<ScreenInputReader>()->enabled());
}

TEST_F(GameManagerTest, WithoutAHudTheControlTypeIsLeftAlone) {
    // This must be set before StartAt, which builds the manager and would otherwise hand it the
    // recording HUD.
    withHud = false;
    Application::isMobilePlatform = true;
    StartAt(1, 1);
    gm->SetControlType(ScreenControlType::Gesture);
    // The tilted type is what a phone has with nothing stored, so the request for gestures was
    // dropped and not merely left undrawn.
    EXPECT_EQ(PlayerControlOptions::ControlType(), ScreenControlType::OnScreenTilted);
    // Nothing was switched: both readers keep what the scene gave them.
    EXPECT_TRUE(hero->GetComponent<GestureInputReader>()->enabled());
    EXPECT_TRUE(hero->GetComponent<ScreenInputReader>()->enabled());
}

// ---- navigation

// The catalogue of two worlds with 3 and 2 stages, driven the way the results and pause panels do.
TEST_F(GameManagerTest, NavigationFollowsTheCatalogueAndItsCursor) {
    struct Case {
        int world, stage;
        bool next;  // else previous
        const char* scene;  // "" when nothing is loaded
        StageIndex cursorAfter;
    };
    // A scene name is the world followed by the stage in two digits: world 1, stage 3 is
    // "Level103". Going back from the first stage of world 2 leads to the first stage of world 1,
    // not to its last. At the very first stage "previous" loads that stage again, and at the very
    // last "next" loads nothing and leaves the cursor alone.
    const Case cases[] = {
        {1, 2, true, "Level103", {1, 3}}, {1, 3, true, "Level201", {2, 1}}, {2, 2, true, "", {2, 2}},
        {2, 1, false, "Level101", {1, 1}}, {1, 1, false, "Level101", {1, 1}}, {2, 2, false, "Level201", {2, 1}},
    };
    RecordTransitions();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.next ? "next" : "previous") << " from " << c.world << "," << c.stage);
        transitions.clear();
        StartAt(c.world, c.stage);
        if (c.next)
            gm->NextLevel();
        else
            gm->PreviousLevel();
        const bool loads = *c.scene != '\0';
        EXPECT_EQ(transitions, loads ? std::vector<std::string>{c.scene} : std::vector<std::string>{});
        // When nothing is loaded the manager must stay in play; in Transition it would wait for a
        // scene that never comes.
        EXPECT_EQ(gm->gameState, loads ? GameState::Transition : GameState::Playing);
        EXPECT_EQ((StageIndex{catalogue->currentWorld, catalogue->currentLevel}), c.cursorAfter);
        Object::Destroy(&gm->gameObject());
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

TEST_F(GameManagerTest, ByConventionNamesComeFromTheAuthoredWorldAndStage) {
    struct Case {
        int world, numLevel;
        bool next;
        const char* scene;
        int numLevelAfter;
    };
    // World 0 adds no digit of its own, so stage 6 is followed by "Level07". Stage 9 goes on to
    // "Level310", where the two digits are filled.
    const Case cases[] = {
        {3, 9, true, "Level310", 10}, {0, 6, true, "Level07", 7}, {2, 4, true, "Level205", 5},
        {3, 1, false, "Level301", 0},  // the stage is clamped to 1, the count is not
        {1, 12, false, "Level111", 11},
    };
    RecordTransitions();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "world " << c.world << " numLevel " << c.numLevel);
        transitions.clear();
        // These cases need no hero or floor, only a manager whose world and number are set before
        // it starts.
        h.Build([&] {
            Managers();
            gm->levelByConvention = true;
            gm->world = c.world;
            gm->numLevel = c.numLevel;
        });
        Begin();
        if (c.next)
            gm->NextLevel();
        else
            gm->PreviousLevel();
        EXPECT_EQ(transitions, std::vector<std::string>{c.scene});
        EXPECT_EQ(gm->numLevel, c.numLevelAfter);
        // Names made by convention bypass the catalogue, so its cursor must still be where it was.
        EXPECT_EQ((StageIndex{catalogue->currentWorld, catalogue->currentLevel}), (StageIndex{1, 1}));
        Object::Destroy(&gm->gameObject());
        h.Step();
    }
}

TEST_F(GameManagerTest, OnlyTheFirstNavigationRequestOfAStageIsCarriedOut) {
    RecordTransitions();
    StartAt(1, 1);
    hud.pauseOpen = true;  // restarting from the pause panel
    gm->ResetLevel();
    gm->ResetLevel();
    gm->NextLevel();
    gm->GoToMainMenu();
    // "Test" is the scene the stage is running in, so a reset asks for the same scene again. The
    // second reset, the "next" and the main menu leave no trace in the list.
    EXPECT_EQ(transitions, std::vector<std::string>{"Test"});
    EXPECT_EQ(hud.pauseToggles, 1);  // closed once, normal time back
    EXPECT_FALSE(hud.pauseOpen);
    int resets = 0;
    // The comparison adds one for each matching report; a repeated reset must not be reported
    // twice either.
    for (auto& [name, report] : reports) resets += name == "level_reset";
    EXPECT_EQ(resets, 1);
    // The ignored "next" did not move the cursor under the scene being loaded.
    EXPECT_EQ((StageIndex{catalogue->currentWorld, catalogue->currentLevel}), (StageIndex{1, 1}));
}

TEST_F(GameManagerTest, TwoNextRequestsAdvanceTheCursorOnce) {
    RecordTransitions();
    StartAt(1, 1);
    gm->NextLevel();
    gm->NextLevel();
    EXPECT_EQ(transitions, std::vector<std::string>{"Level102"});
    // A second advance would leave the cursor at stage 3 while the scene for stage 2 is loading.
    EXPECT_EQ((StageIndex{catalogue->currentWorld, catalogue->currentLevel}), (StageIndex{1, 2}));
}

TEST_F(GameManagerTest, NavigationLoadsScenesAndSwitchesTheInterfaceOff) {
    std::vector<std::string> built;
    // Transitions are not recorded in this test, so the requests reach the real SceneManager. The
    // registered builders only note their names, which later shows what was built and in which
    // order.
    for (const char* name : {"Level101", "Level102", "MainMenu"})
        SceneManager::Register(name, [&built, name](Scene&) { built.push_back(name); });
    MenuState menu = MenuState::Title;
    auto* events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    StartAt(1, 1);
    gm->NextLevel();
    // The interface goes off with the request itself, before the next step carries out the load,
    // so no further click can get in between.
    EXPECT_FALSE(events->enabled());
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level102");
    EXPECT_FALSE(Object::FindObjectOfType<GameManager>());  // the stage's manager left with its scene

    // The first manager is gone with its scene, so a new one is built, with a callback that
    // catches the menu page asked for.
    h.Build([&] { Managers()->setMenuState = [&](MenuState s) { menu = s; }; });
    Begin();
    gm->GoToMainMenu();
    h.Step();
    // Leaving a stage must open the menu at the stage selection, not at the title it was set to
    // above.
    EXPECT_EQ(menu, MenuState::StageSelection);
    EXPECT_EQ(built, (std::vector<std::string>{"Level102", "MainMenu"}));
}

TEST_F(GameManagerTest, ASceneMissingFromTheBuildListKeepsTheStageInPlay) {
    StartAt(1, 1);  // "Level102" is not registered
    // Without a recorded transition the request reaches SceneManager and fails there. The manager
    // must not remain in Transition, or the player would be stuck in a stage that no longer
    // responds.
    gm->NextLevel();
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_TRUE(Log::Contains("the scene 'Level102' is not in the build list"));
}

TEST_F(GameManagerTest, ExitQuits) {
    StartAt(1, 1);
    gm->ExitGame();
    EXPECT_TRUE(Application::quitRequested);
}

// ---- end of stage

TEST_F(GameManagerTest, EndLevelRecordsTheResultAndOffersTheNextStageOnlyInsideTheWorld) {
    struct Case {
        int world, stage;
        bool completeQueued;
        bool nextUnlocked;  // (world, stage + 1)
        bool offered;
    };
    // Finishing stage 1 unlocks and offers stage 2. After stage 3 there is no stage 4 to unlock,
    // and world 2 stays closed. In the third case the next stage is unlocked but not offered,
    // because the queued notification comes first.
    const Case cases[] = {
        {1, 1, false, true, true},
        {1, 3, false, false, false},  // the world's last stage: worlds open by medals
        {1, 2, true, true, false},    // a world-complete notification waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "world " << c.world << " stage " << c.stage);
        // Progress from the case before is wiped so that the unlocked flags below come from this
        // ending alone. The notification is queued after the wipe, or it would be lost with it.
        ResetProcessState();
        if (c.completeQueued) SaveSystem::AddUIEvent(c.world, WorldUIEvent::NotificationType::Complete);
        hud.results.clear();
        StartAt(c.world, c.stage, Thresholds(5, 0));
        gm->EndLevel();
        EXPECT_EQ(gm->gameState, GameState::Outro);
        ASSERT_EQ(hud.results.size(), 1u);
        const StageResult& r = hud.results[0];
        // The hero has not moved, and zero moves and zero jumps are within the limits of 5 and 0,
        // which makes it gold.
        EXPECT_EQ(r.rank, Rank::Gold);
        EXPECT_EQ(r.best, Rank::Gold);
        EXPECT_EQ(r.offerNextStage, c.offered);
        EXPECT_TRUE(r.playingOnPC);
        EXPECT_EQ(SaveSystem::GetCurrent(c.world, c.stage + 1).unlocked, c.nextUnlocked);
        EXPECT_FALSE(SaveSystem::GetCurrent(2, 1).unlocked);
        Object::Destroy(&gm->gameObject());
        Object::Destroy(&hero->gameObject());
        h.Step();
    }
}

TEST_F(GameManagerTest, ABetterStoredRankIsWhatTheResultsCallBest) {
    // The gold is stored before the stage starts, and the ending without a rank must not lower it.
    SaveSystem::UpdateBest(1, 1, Rank::Gold);
    StartAt(1, 1);  // no thresholds: no rank this time
    EXPECT_EQ(gm->GetCurrentRecord(), Rank::Gold);
    gm->EndLevel();
    ASSERT_EQ(hud.results.size(), 1u);
    EXPECT_EQ(hud.results[0].rank, Rank::None);
    EXPECT_EQ(hud.results[0].best, Rank::Gold);
    EXPECT_EQ(reports.back().first, "level_complete");
    // The report carries the rank of this attempt, not the better one from the save.
    EXPECT_EQ(reports.back().second.rank, Rank::None);
}

TEST_F(GameManagerTest, TheFirstEndingGrantsItsAwardAndQueuesTheResultOnce) {
    // With a single stage in the whole catalogue, one gold ending is enough to meet the award for
    // gold in all stages.
    auto made = MakeCatalogue({1});
    catalogue = made.get();
    WorldDataScriptableObject::SetWorldData(made);
    auto gold = std::make_shared<ScriptableAwardGoal>();
    gold->criteria = EndingResult::AllStagesGold;
    // The list must hold the award before EndLevel, which is where the criteria are judged.
    AwardsList::SetUp({gold});
    StartAt(1, 1, Thresholds(5, 0));
    gm->EndLevel();
    EXPECT_TRUE(AwardsList::awards().at(0).acquired);
    const std::vector<WorldUIEvent>& queue = SaveSystem::progress().uiEvents;
    // Exactly one entry is wanted: none would hide the result from the player, and two would show
    // it twice.
    EXPECT_EQ(std::count(queue.begin(), queue.end(), WorldUIEvent{0, WorldUIEvent::NotificationType::Result}), 1);
    // The fixture's own reset does not touch AwardsList, so the award set up here is removed by
    // hand before another test runs.
    AwardsList::ResetForTests();
}

}  // namespace
}  // namespace pobbin::testing
