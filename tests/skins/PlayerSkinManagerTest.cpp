/*
 * Runs the skin manager against a real save and checks which skins it unlocks, announces and puts
 * on. Finish records stage results in the save, StartRun replaces the manager as a restart of the
 * game would, and the manager then compares the results with its bag. What it decides shows in
 * three places the tests read: the bag's unlocked flags, the shared selection, and the skin ids a
 * listener collects. The last test follows the selection on to the loader that builds the model.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "skins/PlayerSkinManager.hpp"
#include "skins/SelectedSkin.hpp"
#include "skins/ShopItemList.hpp"
#include "skins/SkinLoaderController.hpp"
#include "tests/progress/ProgressTestSupport.hpp"
#include "tests/skins/SkinTestSupport.hpp"

namespace pobbin::testing {
namespace {

class PlayerSkinManagerTest : public ProgressTest {
protected:
    Harness h;
    std::shared_ptr<SelectedSkin> selection = std::make_shared<SelectedSkin>();
    std::vector<std::string> announced;

    void SetUp() override {
        ProgressTest::SetUp();
        GameEvent::Declare("NewSkinUnlocked");
        GameEvent::Declare("LevelFinished");
    }

    // A new run: the save read again, the bag from its authored values and a new manager.
    PlayerSkinManager* StartRun() {
        // The old manager must be gone before the new one is built, because a manager that finds
        // another in Instance removes itself. Destroy takes effect during the step, hence the Step
        // before going on.
        if (PlayerSkinManager* old = PlayerSkinManager::Instance.Get()) {
            Object::Destroy(&old->gameObject());
            h.Step();
        }
        Restart();
        // Cleared before the build, since the new manager may announce skins as soon as it starts.
        announced.clear();
        PlayerSkinManager* manager = nullptr;
        h.Build([&] {
            manager = SceneObject::Create("Skins")->AddComponent<PlayerSkinManager>();
            manager->skinsBag = SmallBag();
            manager->currentSkin = selection;
            manager->newSkinUnlocked = GameEvent::GetEvent("NewSkinUnlocked");
            // Built together with the manager, so the listener is already there when the manager
            // raises the event at its start.
            auto* listener = SceneObject::Create("Announcements")->AddComponent<GameEventListener>();
            listener->gameEvent = manager->newSkinUnlocked;
            // The event carries the skin's id in a field, so the id has to be read while the
            // response runs; a later raise would overwrite it.
            listener->response.push_back([this] { announced.push_back(GameEvent::GetEvent("NewSkinUnlocked")->unlockedSkinId); });
        });
        h.Step();
        return manager;
    }
    // The ids come in the bag's order, not the order of unlocking, which is why the expected lists
    // can be compared directly.
    std::vector<std::string> Unlocked(const PlayerSkinManager& m) const {
        std::vector<std::string> ids;
        for (const auto& item : m.skinsBag->shopItems)
            if (item->unlocked) ids.push_back(item->Id);
        return ids;
    }
};

TEST_F(PlayerSkinManagerTest, AFreshRecordHasExactlyTheAlwaysAvailableSkin) {
    PlayerSkinManager* m = StartRun();
    EXPECT_EQ(Unlocked(*m), std::vector<std::string>{"Default"});
    EXPECT_EQ(SaveSystem::GetSkinBag(), std::vector<std::string>{"Default"});
    EXPECT_TRUE(announced.empty());
    ASSERT_NE(selection->skin, nullptr);
    EXPECT_EQ(selection->skin->Id, "Default");
}

TEST_F(PlayerSkinManagerTest, AStageEndUnlocksTheEarnedSkinAndAnnouncesItOnceAcrossRestarts) {
    StartRun();
    Finish(1, 3, Rank::Bronze);
    Finish(2, 1, Rank::Gold);  // Frog and Bee at one stage end: one announcement, the first in the bag
    GameEvent::GetEvent("LevelFinished");
    PlayerSkinManager* m = PlayerSkinManager::Instance.Get();
    EXPECT_TRUE(m->CheckUnlockItens());
    EXPECT_EQ(announced, std::vector<std::string>{"Frog"});
    // Both skins are marked as new although one was announced; the announcement and the pending
    // alert take the first mark, Frog.
    EXPECT_EQ(m->newUnlockedItems(), (std::vector<NewUnlockedItem>{{true, "Frog"}, {true, "Bee"}}));
    EXPECT_EQ(m->pendingAlertSkinId(), "Frog");

    m->OnLevelFinished();  // nothing new: the marks go, nothing is raised
    EXPECT_TRUE(m->newUnlockedItems().empty());
    EXPECT_EQ(announced.size(), 1u);

    m = StartRun();
    EXPECT_TRUE(announced.empty()) << "a skin announced in an earlier run is not announced again";
    EXPECT_EQ(Unlocked(*m), (std::vector<std::string>{"Default", "Frog", "Bee"}));
}

TEST_F(PlayerSkinManagerTest, ResultsEarnedBeforeTheRunAreAnnouncedAtItsStart) {
    // Both results are saved while no manager exists, so they can be noticed only by the check the
    // manager makes when it starts.
    Finish(1, 1, Rank::Gold);
    Finish(1, 2, Rank::Gold);
    StartRun();
    EXPECT_EQ(announced, std::vector<std::string>{"Kitty"});
}

TEST_F(PlayerSkinManagerTest, ASavedSkinThatCannotBeWornFallsBackToDefaultKeepingTheRecord) {
    // Silver here does not earn Kitty, so the last id in the loop is a skin that is in the bag but
    // locked. The others are an unknown id, an empty one and one of spaces.
    Finish(1, 2, Rank::Silver);
    SaveSystem::SaveSkinBag({{"Default", true}});
    for (const char* saved : {"Nope", "", "   ", "Kitty"}) {
        SaveSystem::SetCurrentSkinId(saved);
        StartRun();
        ASSERT_NE(selection->skin, nullptr) << saved;
        EXPECT_EQ(selection->skin->Id, "Default") << saved;
        // The fallback may change what is worn but not what was earned: the rank and the saved bag
        // stay as they were.
        EXPECT_EQ(SaveSystem::GetCurrent(1, 2).rank, Rank::Silver) << saved;
        EXPECT_EQ(SaveSystem::GetSkinBag(), std::vector<std::string>{"Default"}) << saved;
    }
}

TEST_F(PlayerSkinManagerTest, AResetLocksEverySkinButTheDefaultAndTakesTheSkinOff) {
    Finish(1, 3, Rank::Bronze);
    PlayerSkinManager* m = StartRun();
    // Puts on a skin that the reset will lock, so that the return to Default can be seen.
    selection->SetSelectedSkin(m->skinsBag->GetById("Frog"));
    m->ResetUnlockStatus("Default");  // as the options page's reset does, before the fresh record
    SaveSystem::ResetSave();
    EXPECT_EQ(Unlocked(*m), std::vector<std::string>{"Default"});
    EXPECT_EQ(selection->skin->Id, "Default");
    // The save's bag is empty although Default is unlocked in memory: the record was reset last,
    // and nothing has written the bag since.
    EXPECT_TRUE(SaveSystem::GetSkinBag().empty());
}

TEST_F(PlayerSkinManagerTest, ALaterManagerRemovesItselfAndTheFirstKeepsItsState) {
    Finish(1, 3, Rank::Bronze);
    PlayerSkinManager* first = StartRun();
    PlayerSkinManager* second = nullptr;
    h.Build([&] { second = SceneObject::Create("Again")->AddComponent<PlayerSkinManager>(); });
    // Gives the second manager frames in which to start and remove itself. Its pointer is not used
    // afterwards, as the object may be gone.
    h.Step(2);
    EXPECT_EQ(PlayerSkinManager::Instance.Get(), first);
    // Frog's mark from the first manager's start is still there, so the second did not run its own
    // check over the shared state.
    EXPECT_EQ(first->newUnlockedItems().size(), 1u);
}

TEST_F(PlayerSkinManagerTest, ALoaderDressesItsAnchorInTheSelectedSkinAtEveryEnable) {
    Finish(1, 3, Rank::Bronze);
    PlayerSkinManager* m = StartRun();
    auto models = std::make_shared<ShopItemList>();
    // Each entry owns a copy of its id and builds an object named after it, so the children's
    // names below tell which skin was built.
    for (const char* id : {"Default", "Frog"})
        models->itemModelData.push_back({id, id, [id = std::string(id)](Transform* parent) {
                                             return SceneObject::Create("Model " + id, parent);
                                         }, ""});
    selection->SetSelectedSkin(m->skinsBag->GetById("Frog"));
    SceneObject* anchor = nullptr;
    SkinLoaderController* loader = nullptr;
    h.Build([&] {
        anchor = SceneObject::Create("Anchor");
        loader = anchor->AddComponent<SkinLoaderController>();
        loader->skinBag = m->skinsBag;
        loader->skinModelList = models;
        loader->selectedSkin = selection;
        loader->modelAnchor = &anchor->transform();
    });
    h.Step();
    // Switching off and on repeats the dressing with an unchanged selection; the loader must reuse
    // its copy instead of adding a second child.
    loader->SetEnabled(false);
    loader->SetEnabled(true);
    ASSERT_EQ(anchor->transform().children().size(), 1u) << "the same skin wears the same copy again";
    EXPECT_TRUE(anchor->transform().children()[0]->gameObject().activeSelf());

    // Sets the field directly, so the choice is not saved and the loader learns of it at its next
    // enable. SetSelectedSkin, used further down, also writes the id to the save.
    selection->skin = m->skinsBag->GetById("Default");
    loader->SetEnabled(false);
    loader->SetEnabled(true);
    auto children = anchor->transform().children();
    // The earlier model is hidden and kept, not destroyed: Frog stays as child 0 and Default is
    // added as child 1.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->gameObject().name, "Model Frog");
    EXPECT_FALSE(children[0]->gameObject().activeSelf());
    EXPECT_EQ(children[1]->gameObject().name, "Model Default");
    EXPECT_TRUE(children[1]->gameObject().activeSelf());
    selection->SetSelectedSkin(m->skinsBag->GetById("Frog"));
    EXPECT_EQ(SaveSystem::GetCurrentSkinId(), "Frog");
    Restart();
    EXPECT_EQ(SaveSystem::GetCurrentSkinId(), "Frog") << "the choice is in the save file";
}

}  // namespace
}  // namespace pobbin::testing
