/*
 * Opens the skin screen over the shipped skins and drives it by keys, buttons, direct calls and
 * the menu's event, checking what it shows and what it saves. SetUp registers the assets, a test
 * may then put results in the save, and Open builds the screen last, so that it starts from that
 * save. Registrations, save and scene registry are static state shared between tests, which is why
 * they are cleared both before and after each one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "backends/headless/Harness.hpp"
#include "app/SceneList.hpp"
#include "content/GameAssets.hpp"
#include "content/SkinScreen.hpp"
#include "core/GameEvent.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progress/SaveSystem.hpp"
#include "skins/SelectedSkin.hpp"
#include "skins/SkinDisplayItem.hpp"
#include "skins/SkinItensDisplay.hpp"
#include "skins/SkinUIController.hpp"
#include "skins/UnlockableBag.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {
namespace {

// The skin scene as the game builds it, on its own (so its panel opens at once), over the shipped skins.
class SkinScreenTest : public ::testing::Test {
protected:
    // Held in an optional so that TearDown can destroy the harness before it clears the assets.
    // The reference h is bound to its contents, so it must be declared after engine and not used
    // once engine is reset.
    std::optional<Harness> engine{std::in_place};
    Harness& h = *engine;
    SkinUIController* screen = nullptr;

    void SetUp() override {
        Resources::ClearRegistrations();
        WorldDataScriptableObject::ResetForTests();
        SaveSystem::ResetForTests();
        SceneManager::ClearRegistry();
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
    }
    void TearDown() override {
        engine.reset();  // its objects go while the event assets they listen to still exist
        SceneManager::ClearRegistry();
        SaveSystem::ResetForTests();
        Resources::ClearRegistrations();
        WorldDataScriptableObject::ResetForTests();
    }
    // The two frames let the new objects start before the screen is looked up through its static
    // instance. Anything a test wants in the save at opening must be written before this call.
    void Open() {
        h.Build([] { SkinScreen::Build(); });
        h.Step(2);
        screen = SkinUIController::instance.Get();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->panelOpen());
    }
    std::string Caption() const { return screen->selectButtonText->text; }
    // Goes from the carousel's index through the bag to the skin's id, so it also checks that the
    // two keep the same order.
    std::string Shown() const { return screen->skinBag->GetByIndex(screen->display()->GetDisplayedIndex())->Id; }
};

TEST_F(SkinScreenTest, ANewPlayerSeesTheDefaultSelectedAndWhatUnlocksTheNext) {
    Open();
    EXPECT_EQ(Shown(), "Default");
    EXPECT_EQ(Caption(), "Selected");
    EXPECT_FALSE(screen->selectButton->interactable());
    EXPECT_FALSE(screen->lockIcon->activeSelf());

    h.input().Tap(KeyCode::RightArrow);
    h.Step(2);
    EXPECT_EQ(Shown(), "Frog");
    EXPECT_EQ(Caption(), "1 - 3");
    EXPECT_TRUE(screen->lockIcon->activeSelf());
    EXPECT_TRUE(screen->rankIcon->activeSelf());
    EXPECT_EQ(screen->unlockDescriptionText->text, "Finish stage 1-3");
    EXPECT_FALSE(screen->selectButton->interactable());
    screen->Select();  // keys reach Select too; a locked skin is never chosen
    EXPECT_EQ(SaveSystem::GetCurrentSkinId(), "Default");

    // The slide goes straight to the carousel, past the screen's own Left and Right, so OnUIScroll
    // is called by hand to bring the caption up to date.
    screen->display()->SlideToIndex(2);
    screen->OnUIScroll();
    EXPECT_EQ(Caption(), "3");  // three Gold medals
}

TEST_F(SkinScreenTest, AnAnnouncedSkinOpensTheScreenMarkedNewAndSelectingItIsSaved) {
    // A Bronze on stage 1-3 is enough for the Frog, whose condition is only to finish that stage.
    // It is recorded before Open, so the screen finds the skin already unlocked and opens on it
    // instead of on the default.
    SaveSystem::UpdateBest(1, 3, Rank::Bronze);
    Open();
    EXPECT_EQ(Shown(), "Frog");
    EXPECT_FALSE(screen->newSkinAlertTag->activeSelf()) << "opening the panel clears the alert";
    EXPECT_TRUE(screen->newSkinUnlockedInnerTag->activeSelf());
    EXPECT_EQ(Caption(), "Select");
    EXPECT_EQ(screen->unlockDescriptionText->text, "Unlocked: Finish stage 1-3");
    ASSERT_TRUE(screen->selectButton->interactable());
    screen->selectButton->Press();
    EXPECT_EQ(Caption(), "Selected");
    EXPECT_FALSE(screen->newSkinUnlockedInnerTag->activeSelf());
    SaveSystem::ResetForTests();  // the next run reads the file
    EXPECT_EQ(SaveSystem::GetCurrentSkinId(), "Frog");

    // The next stage dresses its hero in it.
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(error)) << error;
    SceneManager::LoadScene(StageSceneName("1-1"));
    h.Step(2);
    SceneObject* hero = nullptr;
    for (SceneObject* o : SceneManager::GetActiveScene().Objects())
        if (o->CompareTag("Player")) hero = o;
    ASSERT_NE(hero, nullptr);
    // Comparing the whole list of renderer names, and not just looking for the Frog, also fails if
    // a default model is left on the hero beside the chosen one.
    std::vector<std::string> worn;
    for (MeshRenderer* r : hero->GetComponentsInChildren<MeshRenderer>()) worn.push_back(r->gameObject().name);
    EXPECT_EQ(worn, std::vector<std::string>{"Skin Frog"});
}

TEST_F(SkinScreenTest, TheMenuPagesShowOrHideTheSkinButton) {
    Open();
    // The answer and the button's visibility are separate: Awards answers false, yet the button
    // stays shown. Title comes twice, to cover the way back from another page.
    const struct {
        MenuState page;
        bool answer;
        bool shown;
    } pages[] = {{MenuState::Title, true, true},          {MenuState::Awards, false, true},
                 {MenuState::StageSelection, true, true}, {MenuState::Title, true, true},
                 {MenuState::Options, true, true},        {MenuState::Credits, true, true}};
    screen->OnNewSkinUnlocked();
    for (const auto& p : pages) {
        EXPECT_EQ(screen->CheckMenuState(p.page), p.answer) << static_cast<int>(p.page);
        EXPECT_EQ(screen->skinButton->activeSelf(), p.shown) << static_cast<int>(p.page);
        EXPECT_TRUE(screen->newSkinAlertTag->activeSelf()) << "the new skin's mark stays until seen";
    }
    // Hidden first, because the loop leaves the button shown and the last check would then pass
    // even if the event reached nobody.
    screen->HideSkinButton();
    GameEvent* menu = GameEvent::GetEvent("MenuStateChanged");
    menu->menuState = MenuState::Title;
    menu->Raise();
    EXPECT_TRUE(screen->skinButton->activeSelf()) << "the menu's event reaches the screen";
}

TEST_F(SkinScreenTest, TheModelCarouselStopsAtItsEndsAndIsRebuiltWhole) {
    Open();
    auto* carousel = screen->modelDisplay;
    // Two presses more than needed tell stopping from wrapping round: with 5 skins, last is 4 and
    // 6 presses must stay at 4, while wrapping would end at 1.
    const int last = carousel->skinCount - 1;
    for (int i = 0; i < last + 2; ++i) screen->Right();
    EXPECT_EQ(carousel->GetDisplayedIndex(), last);
    for (int i = 0; i < last + 2; ++i) screen->Left();
    EXPECT_EQ(carousel->GetDisplayedIndex(), 0);
    // Gives the slide back to the first entry time to settle before angles and scales are
    // measured. Entry 0 is then the displayed one, at scale 1.4, and entry 1 stands beside it at
    // 1.0.
    h.StepSeconds(1);
    Transform* anchor = carousel->skinDisplayItems[1]->modelAnchor;
    EXPECT_NEAR(anchor->localEulerAngles().y, 360 + SkinDisplayItem::REST_YAW, 0.01f) << "a side entry stands turned";
    EXPECT_NEAR(anchor->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(carousel->skinDisplayItems[0]->modelAnchor->localScale().x, 1.4f, 0.01f);

    // Setting the same bag twice with no frame between must still leave one child per skin.
    // Entries kept from an earlier build would push the count above skinCount.
    carousel->SetBag(screen->skinBag);
    carousel->SetBag(screen->skinBag);
    h.Step();
    EXPECT_EQ(static_cast<int>(carousel->itemsHolder->children().size()), carousel->skinCount);
}

TEST_F(SkinScreenTest, ClosingTheScreenOnItsOwnSwitchesTheCarouselOffAndLeaves) {
    Open();
    // A counter and not a flag, so that a second call during the two frames would be noticed.
    int left = 0;
    screen->onClosedAlone = [&left] { ++left; };
    h.input().Tap(KeyCode::Escape);
    h.Step(2);
    EXPECT_FALSE(screen->panelOpen());
    EXPECT_FALSE(screen->modelDisplay->gameObject().activeSelf());
    EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace pobbin
