/*
 * Plays real stages and hand-built cards to check when the tutorial opens, how its pages turn and
 * close, and when the hero gets its controls. The stage tests load a scene by stage name, look up
 * the live GameManager and its tutorial afresh at each query, and step the harness until a
 * condition holds. The page tests skip the stage and call Init and NextPage on a manager made by
 * TutorialBuilder. The last two tests cover the medal display and the tutorial data file, whose
 * loader must report what is wrong and in which file.
 */
#include "flow/TutorialManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/TutorialBuilder.hpp"
#include "content/TutorialPictures.hpp"
#include "core/UnitMovement.hpp"
#include "flow/DotIndexDisplay.hpp"
#include "core/GameEvent.hpp"
#include "flow/GameManager.hpp"
#include "flow/TutorialData.hpp"
#include "flow/TutorialRankCheck.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Application.hpp"
#include "platform/Object.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "flow/HUDManager.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "stages/StageFile.hpp"

namespace pobbin {
namespace {

struct TutorialStageTest : ::testing::Test {
    Harness h;
    void SetUp() override {
        // What has already been shown in a run outlives a scene load, so it is cleared both before
        // and after each test. Without this, a stage opened by one test could count as already
        // entered in the next.
        TutorialManager::ResetForTests();
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        ASSERT_TRUE(RegisterGameScenes(error)) << error;
    }
    void TearDown() override { TutorialManager::ResetForTests(); }

    void Open(const char* stage) { SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName(stage))); }
    GameManager* gm() { return Object::FindObjectOfType<GameManager>(); }
    // Null while no GameManager exists, and also when its tutorial field is empty or holds some
    // other type. Showing() relies on this to answer false instead of failing while a scene is
    // being replaced.
    TutorialManager* tutorial() { return gm() ? dynamic_cast<TutorialManager*>(gm()->tutorial.Get()) : nullptr; }
    bool Showing() { return tutorial() && tutorial()->gameObject().activeInHierarchy(); }
    // False while no object is tagged Player. A hero that does exist must carry a
    // KeyboardInputReader, because the result of GetComponent is used directly.
    bool ControlsOn() {
        SceneObject* hero = Object::FindWithTag("Player");
        return hero && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled();
    }
    // Waits for the opening show to end: either the tutorial is up or play has begun.
    void AfterTheShow() {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // Showing() again themselves.
        ASSERT_TRUE(h.StepUntil([&] { return Showing() || (gm() && gm()->IsPlaying() && ControlsOn()); }, 8));
    }
};

TEST_F(TutorialStageTest, TheTutorialShowsOnTheFirstEntryOfARunOnly) {
    Open("1-4");
    AfterTheShow();
    ASSERT_TRUE(Showing()) << "stage 1-4 teaches the jump";
    EXPECT_TRUE(gm()->OnTutorial());
    h.StepSeconds(0.5f);
    EXPECT_FALSE(ControlsOn()) << "the hero waits while the pages show";
    // Return is tapped at each check for as long as the card is up. The loop therefore needs
    // neither the number of pages nor the fade time: a press that comes during a fade is simply
    // followed by another.
    ASSERT_TRUE(h.StepUntil([&] {
        if (Showing()) h.input().Tap(KeyCode::Return);
        return gm()->IsPlaying() && ControlsOn();
    }, 5));

    gm()->ResetLevel();  // a restart, as after a fall
    // The restart may replace the GameManager, so gm() is tested for null here and looked up again
    // at each check instead of being kept in a variable.
    ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->IsPlaying() && ControlsOn(); }, 8));
    EXPECT_FALSE(Showing()) << "not again in the same run";
    // Shows that the restart came back to stage 1-4, so the missing tutorial is not explained by
    // having landed on another stage.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level104");

    Open("1-3");
    AfterTheShow();
    EXPECT_FALSE(Showing()) << "stage 1-3 has no tutorial";
}

// The pages open as the stage starts, over the opening show; closed after the show has ended, the
// hero's controls still come on.
TEST_F(TutorialStageTest, ClosingThePagesAfterTheShowHandsTheHeroItsControls) {
    Open("1-6");
    ASSERT_TRUE(h.StepUntil([&] { return Showing(); }, 2));
    h.StepSeconds(6);  // the show is long over, the pages still up
    EXPECT_FALSE(ControlsOn());
    h.input().Tap(KeyCode::Return);
    ASSERT_TRUE(h.StepUntil([&] { return ControlsOn(); }, 2)) << "the hero would be stuck for good";
}

TEST_F(TutorialStageTest, ReopenedDuringPlayItShowsThePagesAndTheHeroKeepsItsControls) {
    Open("1-4");
    AfterTheShow();
    // The opening card has to be closed and play begun first, so that the Init below is a
    // reopening during play and not part of the stage's start.
    ASSERT_TRUE(h.StepUntil([&] {
        if (Showing()) h.input().Tap(KeyCode::Return);
        return gm()->IsPlaying() && ControlsOn();
    }, 5));
    h.StepSeconds(0.5f);
    tutorial()->Init();  // the HUD's tutorial button
    h.StepSeconds(0.5f);
    EXPECT_TRUE(Showing());
    // Init starts again from the first page, whatever page the earlier showing ended on.
    EXPECT_EQ(tutorial()->index, 0);
    EXPECT_TRUE(gm()->IsPlaying());
    EXPECT_TRUE(ControlsOn());
    h.input().Tap(KeyCode::Space);  // the hero's jump key, not a page turn
    h.Step(2);
    EXPECT_TRUE(Showing());
}

// Escape (or the pad's right button) closes the card from its first page, as the stage opens and when
// it is reopened from the HUD; then the hero plays and the pause did not open under the card.
TEST_F(TutorialStageTest, TheBackKeyClosesTheCardFromAnyPageAndItCanBeReopened) {
    Open("1-1");
    AfterTheShow();
    ASSERT_TRUE(Showing());
    ASSERT_GT(tutorial()->pages.size(), 1u) << "a card of several pages shows the close is not a page turn";
    h.StepSeconds(0.5f);
    h.input().Tap(KeyCode::Escape);
    ASSERT_TRUE(h.StepUntil([&] { return !Showing() && gm()->IsPlaying() && ControlsOn(); }, 3));
    // A time scale of 1 shows that the same Escape press was not also taken as a request to pause.
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Each round reopens the card that the round before closed, so the second round also proves
    // that closing by key leaves it fit to open again.
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        h.StepSeconds(0.5f);
        tutorial()->Init();  // the HUD's tutorial button
        h.StepSeconds(0.5f);
        ASSERT_TRUE(Showing());
        if (pad) {
            // The button is held for one frame and then let go, so the second half of the round
            // does not run with it still down.
            h.input().PressButton(GamepadButton::East);
            h.Step();
            h.input().ReleaseButton(GamepadButton::East);
        } else {
            h.input().Tap(KeyCode::Escape);
        }
        ASSERT_TRUE(h.StepUntil([&] { return !Showing(); }, 3));
        EXPECT_EQ(Time::timeScale, 1.0f) << "the pause opened under the card";
        EXPECT_FALSE(gm()->hudManager->pausePanelOpen());
        EXPECT_TRUE(ControlsOn());
    }
}

// Pages of a tutorial built as a stage builds it, driven directly.
struct TutorialPagesTest : ::testing::Test {
    Harness h;
    TutorialManager* Build(int pages) {
        TutorialData data;
        // Only the first page names a picture; the others leave it empty, so both kinds of page
        // are built whenever there are two or more.
        for (int i = 0; i < pages; ++i) data.pages.push_back({"Title", "Text", i == 0 ? "jump" : "", ""});
        TutorialManager* manager = nullptr;
        h.Build([&] { manager = TutorialBuilder::Build(data); });
        h.Step();
        return manager;
    }
};

TEST_F(TutorialPagesTest, TwoQuickPressesTurnOnePage) {
    TutorialManager* t = Build(3);
    t->Init();
    t->NextPage();
    // A press during the opening fade is dropped, not stored: the index is still 0, and the later
    // wait does not turn the page by itself.
    EXPECT_EQ(t->index, 0) << "still fading in";
    h.StepSeconds(t->fadeDuration + 0.1f);
    // No frame passes between these two calls. The first moves the index from 0 to 1 and starts
    // the turn; the second arrives during that turn and must be ignored, or the index would be 2.
    t->NextPage();
    t->NextPage();
    EXPECT_EQ(t->index, 1);
    // Leaves time for two fades, the old page going out and the new one coming in, with 0.1 s to
    // spare. Only then are the alphas expected to rest at 0 and 1.
    h.StepSeconds(2 * t->fadeDuration + 0.1f);
    EXPECT_EQ(t->indexDisplay->current(), 1);
    EXPECT_NEAR(t->pages[0]->alpha(), 0, 1e-4f);
    EXPECT_NEAR(t->pages[1]->alpha(), 1, 1e-4f);
    EXPECT_EQ(t->indexDisplay->icons.size(), 3u);
}

TEST_F(TutorialPagesTest, ATouchScreenShowsThePagesTouchWording) {
    for (bool touch : {false, true}) {
        // Set before the build, because the wording is read right after it without a single frame
        // being stepped.
        Application::isMobilePlatform = touch;
        TutorialData data;
        data.pages.push_back({"Title", "The arrow keys hop", "", "A swipe hops"});
        data.pages.push_back({"Title", "Walls", "", ""});
        TutorialManager* t = nullptr;
        h.Build([&] { t = TutorialBuilder::Build(data); });
        auto text = [&](int page) { return t->pages[page]->transform().Find("Text")->gameObject().GetComponent<Text>()->text; };
        EXPECT_EQ(text(0), touch ? "A swipe hops" : "The arrow keys hop");
        EXPECT_EQ(text(1), "Walls") << "a page without touch wording says the same on both";
    }
    // The flag is static and outlives the harness, so it is put back for the tests that follow.
    Application::isMobilePlatform = false;
}

TEST_F(TutorialPagesTest, OnePageClosesOnTheFirstNextAndNoPagesHidesTheDots) {
    // With one page, the first NextPage already goes past the end and closes the card. With none,
    // Init still activates the object, but the dots are hidden, and the same single press closes
    // it.
    for (int pages : {1, 0}) {
        TutorialManager* t = Build(pages);
        t->Init();
        EXPECT_TRUE(t->gameObject().activeSelf());
        if (pages == 0) {
            EXPECT_FALSE(t->indexDisplay->gameObject().activeSelf());
        }
        h.StepSeconds(t->fadeDuration + 0.1f);
        t->NextPage();
        h.StepSeconds(t->fadeDuration + 0.1f);
        EXPECT_FALSE(t->gameObject().activeSelf()) << pages << " pages";
    }
}

TEST(TutorialRankCheckTest, OnlyTheMedalStillHeldShows) {
    Harness h;
    TutorialRankCheck* check = nullptr;
    h.Build([&] {
        check = SceneObject::Create("Check")->AddComponent<TutorialRankCheck>();
        check->Gold = SceneObject::Create("Gold");
        check->Silver = SceneObject::Create("Silver");
        // The field called Vinyl is the one expected to show for Rank::Bronze.
        check->Vinyl = SceneObject::Create("Bronze");
        check->None = SceneObject::Create("None");
    });
    const struct {
        Rank rank;
        bool silver, bronze, none;
    } cases[] = {{Rank::Silver, true, false, false}, {Rank::Bronze, false, true, false}, {Rank::None, false, false, true}};
    // One check object receives all three events in turn, so each must also undo the last. After
    // Silver, the Bronze event has to hide Silver and bring back Vinyl, which the first event had
    // switched off.
    for (const auto& c : cases) {
        GameEvent event;
        event.rank = c.rank;
        check->OnRankLowered(event);
        // Gold has no column in the table: a rank that has been lowered can no longer be gold.
        EXPECT_FALSE(check->Gold->activeSelf());
        EXPECT_EQ(check->Silver->activeSelf(), c.silver);
        EXPECT_EQ(check->Vinyl->activeSelf(), c.bronze);
        EXPECT_EQ(check->None->activeSelf(), c.none);
    }
}

TEST(TutorialDataTest, EveryStageNamesATutorialThatExists) {
    std::string error;
    auto tutorials = TutorialData::LoadFromFile(GameDataFolder() / "tutorials.json", TutorialPictures::Names(), error);
    // An empty list is how the loader signals failure, with the reason left in error. The fault
    // cases below depend on the same rule.
    ASSERT_FALSE(tutorials.empty()) << error;
    auto known = [&](const std::string& id) {
        return std::any_of(tutorials.begin(), tutorials.end(), [&](const auto& t) { return t->id == id; });
    };
    // Counted so that the loop cannot pass by finding no stage files, or only stages that name no
    // tutorial.
    int withTutorial = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GameDataFolder() / "stages")) {
        if (entry.path().extension() != ".stage") continue;
        auto stage = StageFile::Load(entry.path(), error);
        ASSERT_TRUE(stage) << error;
        if (stage->tutorial.empty()) continue;
        ++withTutorial;
        EXPECT_TRUE(known(stage->tutorial)) << entry.path() << " names '" << stage->tutorial << "'";
    }
    EXPECT_GE(withTutorial, 7) << "stepping, walls, jumping, pushes, spins, warps, crumbling blocks";

    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("pobbin-tutorials-" + std::to_string(::getpid()) + ".json");
    // Each text breaks one rule: an unknown picture, an empty page list, a page without a title,
    // and an id used twice. The fault is a fragment that the error message must contain.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"tutorials": [{"id": "a", "pages": [{"title": "t", "text": "x", "picture": "nope"}]}]})", "no picture \"nope\""},
        {R"({"tutorials": [{"id": "a", "pages": []}]})", "lists no page"},
        {R"({"tutorials": [{"id": "a", "pages": [{"text": "x"}]}]})", "title"},
        {R"({"tutorials": [{"id": "a", "pages": [{"title": "t", "text": "x"}]}, {"id": "a", "pages": [{"title": "t", "text": "x"}]}]})", "taken"},
    };
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(path) << c.text;
        EXPECT_TRUE(TutorialData::LoadFromFile(path, TutorialPictures::Names(), error).empty()) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace pobbin
