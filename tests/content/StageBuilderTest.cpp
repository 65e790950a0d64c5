/*
 * Builds stages from their files and plays them headless, from the opening show to the results and
 * the next stage. The fixture's Load puts a single stage in the scene registry and finds its hero,
 * while the flow test registers the whole game so that one stage can lead to another. The look
 * test swaps in a pattern with recognisable materials and colours to see where it lands. Much of a
 * stage's state appears only after some frames, so the tests step the harness or wait on a
 * condition before they check or press a key.
 */
#include <gtest/gtest.h>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/GameManager.hpp"
#include "flow/HUDManager.hpp"
#include "flow/ResultsPanel.hpp"
#include "platform/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "input/KeyboardInputReader.hpp"
#include "mechanics/CollectableManager.hpp"
#include "platform/Layers.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "progress/SaveSystem.hpp"
#include "platform/Resources.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Sky.hpp"
#include "stages/PatternData.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;

namespace {

// A new harness comes with each test, but the scene registry is static, so Load clears it before
// registering its own stage.
struct StageBuilderTest : ::testing::Test {
    Harness h;
    UnitMovement* hero = nullptr;

    void Load(const char* file) {
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        auto stage = StageFile::Load(GameDataFolder() / "stages" / file, error);
        ASSERT_TRUE(stage) << error;
        // The registered builder outlives this function and reads the description when the scene
        // is loaded, so the lambda shares ownership of it instead of referring to the local.
        auto shared = std::make_shared<const StageDescription>(std::move(*stage));
        SceneManager::ClearRegistry();
        SceneManager::Register("Stage", [shared](Scene& scene) { StageBuilder(*shared).Build(scene); });
        // Index 0 is the stage just registered, since the registry was emptied first.
        SceneManager::LoadNow(0);
        hero = Object::FindWithTag("Player")->GetComponent<UnitMovement>();
    }
    bool ControlsOn() const { return hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled(); }
};

TEST_F(StageBuilderTest, ControlsStayOffThroughTheOpeningShowAndComeOnAfter) {
    Load("Level103.stage");  // a stage without a tutorial: play follows the show
    h.Step(3);
    EXPECT_FALSE(ControlsOn()) << "the platforms are still rising";
    // The press comes while the reader is still off, and the half second after it would let a step
    // that was wrongly accepted, or kept for later, show in the count.
    h.input().Press("Up");
    h.Step();
    h.input().Release("Up");
    h.StepSeconds(0.5f);
    EXPECT_EQ(hero->resources->steps, 0) << "a key during the show does nothing";
    ASSERT_TRUE(h.StepUntil([&] { return ControlsOn(); }, 6));
    EXPECT_TRUE(Object::FindObjectOfType<GameManager>()->IsPlaying());
    EXPECT_NEAR(hero->transform().position().y, 0, 1e-3f) << "the hero has risen onto its start";
    h.input().Press("Up");
    h.Step();
    h.input().Release("Up");
    // Waits for the move to finish before counting. By then its turn must be closed as well, so
    // sequenceCount is back to 0.
    ASSERT_TRUE(h.StepUntil([&] { return hero->playerState == UnitMovement::UnitState::Idle; }, 3));
    EXPECT_EQ(hero->resources->steps, 1);
    EXPECT_EQ(TurnSequencer::sequenceCount, 0);
}

TEST_F(StageBuilderTest, PlacesPiecesWithTheirTagsAndLayers) {
    Load("examples/pickables.stage");
    // Tags and layers are checked before any frame runs, as they must be in place as soon as the
    // scene is built. The collectable total is read only after two frames.
    EXPECT_EQ(Object::FindGameObjectsWithTag("Pickable").size(), 2u);
    EXPECT_EQ(Object::FindGameObjectsWithTag("Player").size(), 1u);
    // Seven cells with ground (the start, the goal's and the door's included) plus the door itself.
    EXPECT_EQ(Object::FindGameObjectsWithTag("Ground").size(), 8u);
    // Of the 8 objects tagged Ground, the door alone has layer 0, so code that looks for ground by
    // layer passes over it although its tag matches.
    for (SceneObject* g : Object::FindGameObjectsWithTag("Ground")) {
        int expected = g->name == "Door" ? 0 : Layers::NameToLayer("Ground");  // a door blocks, nobody stands on it
        EXPECT_EQ(g->layer, expected) << g->name;
    }
    h.Step(2);
    EXPECT_EQ(CollectableManager::instance->max(), 2);
}

}  // namespace

namespace {

TEST(StageFlowTest, TheGoalShowsTheResultsAndTheirFirstButtonGoesOnToTheNextStage) {
    SaveSystem::ResetForTests();  // a record left by an earlier test points at its catalogue
    StaticDataManager::ResetForTests();
    Harness h;
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    ASSERT_TRUE(RegisterGameScenes(error)) << error;
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName("1-1")));
    // Kept as a Ref and tested in controlsOn, because the hero belongs to a scene that this test
    // leaves.
    Ref<UnitMovement> hero = Object::FindWithTag("Player")->GetComponent<UnitMovement>();
    auto controlsOn = [&] {
        const GameManager* gm = Object::FindObjectOfType<GameManager>();
        return hero && gm && gm->IsPlaying() && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled() &&
               hero->playerState == UnitMovement::UnitState::Idle;
    };
    // The stage opens with its tutorial; Return turns its pages until play starts.
    auto closingTheTutorial = [&] {
        // A condition that also acts: while the tutorial's pages are up, each check taps Return,
        // so waiting on it turns them. Once play has started it only reports whether the hero can
        // take a key.
        const GameManager* gm = Object::FindObjectOfType<GameManager>();
        if (gm && gm->OnTutorial() && gm->tutorial && gm->tutorial->pagesObject().activeInHierarchy())
            h.input().Tap(KeyCode::Return);
        return controlsOn();
    };
    // The route through stage 1-1, five moves that earn Gold. Each key waits until the hero is
    // idle again, so no press falls into the move before it.
    for (const char* key : {"Up", "Right", "Right", "Up", "Up"}) {
        ASSERT_TRUE(h.StepUntil(closingTheTutorial, 10)) << key;
        h.input().Press(key);
        h.Step();
        h.input().Release(key);
        h.Step();
    }
    auto resultsReady = [] {
        HUDManager* hud = Object::FindObjectOfType<HUDManager>();
        EventSystem* events = EventSystem::current();
        // An active panel is not enough, since Return acts on the selected button. The wait goes
        // on until something is selected.
        return hud && hud->resultsPanel->gameObject().activeSelf() && events && events->currentSelectedGameObject();
    };
    ASSERT_TRUE(h.StepUntil(resultsReady, 6));
    EXPECT_EQ(SaveSystem::GetCurrent(1, 1).rank, Rank::Gold) << "the result is in the save";
    EXPECT_TRUE(SaveSystem::GetCurrent(1, 2).unlocked);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject()->name, "Next stage");
    h.input().Press(KeyCode::Return);
    h.Step();
    h.input().Release(KeyCode::Return);
    // Level102 is the scene of stage 1-2, the one that finishing 1-1 has just unlocked.
    ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == "Level102"; }, 6));
}

}  // namespace

// The world's look reaches every plain block and the sky once the stage starts; a stage marked to
// keep its own look never gets it.
TEST(StageLookTest, TheWorldLookDressesTheStageUnlessItKeepsItsOwn) {
    for (bool bypass : {false, true}) {
        Harness h;
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        // The names begin with "test " and the colours are made up, so a dressed block or sky can
        // be told from one that kept its own look.
        auto look = std::make_shared<PatternData>();
        look->style = "Meadow";
        look->groundColors = {Material("test even", Color::FromBytes(1, 2, 3)), Material("test odd", Color::FromBytes(4, 5, 6))};
        look->skybox = {Color::FromBytes(7, 8, 9), Color::FromBytes(10, 11, 12), Color::FromBytes(13, 14, 15)};
        // Takes the resource name of the Meadow style, so the stage is dressed from this look. The
        // lambda shares ownership, which keeps the pattern alive while it is registered.
        Resources::RegisterAsset(PatternData::ResourceName("Meadow"), [look] { return look; });
        auto stage = StageFile::Load(GameDataFolder() / "stages" / "Level101.stage", error);
        ASSERT_TRUE(stage) << error;
        // Set before the description becomes const and shared, so both passes use the same stage
        // file and differ in this flag alone.
        stage->bypassPattern = bypass;
        auto shared = std::make_shared<const StageDescription>(std::move(*stage));
        SceneManager::ClearRegistry();
        SceneManager::Register("Stage", [shared](Scene& scene) { StageBuilder(*shared).Build(scene); });
        SceneManager::LoadNow(0);
        h.Step(2);
        int dressed = 0;
        // Finding the prefix at position 0 means the material's name starts with "test ". Ground
        // objects without a renderer are passed over.
        for (SceneObject* block : Object::FindGameObjectsWithTag("Ground"))
            if (auto* r = block->GetComponentInChildren<MeshRenderer>(); r && r->material.name.rfind("test ", 0) == 0) ++dressed;
        const Sky* sky = Object::FindObjectOfType<Sky>();
        ASSERT_NE(sky, nullptr);
        if (bypass) {
            EXPECT_EQ(dressed, 0);
            EXPECT_NE(sky->topColor, look->skybox.top);
        } else {
            EXPECT_GE(dressed, 5) << "every plain block of stage 1-1";
            EXPECT_EQ(sky->topColor, look->skybox.top);
        }
    }
}
