#pragma once
// The real game's scenes on the headless backend, started from the loader as a player starts it,
// with helpers that press keys, click and tap the way a player would.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "flow/GameManager.hpp"
#include "flow/SceneTransition.hpp"
#include "menus/MenuManager.hpp"
#include "menus/StageButton.hpp"
#include "menus/StageSelection.hpp"
#include "menus/WorldGroup.hpp"
#include "platform/Object.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "progress/AwardsList.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin::testing {

// What a new run of the game starts from: nothing of the last one but the files on disk.
inline void ResetMenuRun() {
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    AwardsList::ResetForTests();
    MenuManager::ResetForTests();
    WorldDataScriptableObject::ResetForTests();
}

class MenuTest : public ::testing::Test {
protected:
    Harness h;

    void SetUp() override {
        ResetRun();
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        ASSERT_TRUE(RegisterGameScenes(error)) << error;
    }
    void TearDown() override { ResetRun(); }

    static void ResetRun() { ResetMenuRun(); }
    void Restart() {
        ResetRun();
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        ASSERT_TRUE(RegisterGameScenes(error)) << error;
        Launch();
    }

    void Launch() {
        SceneManager::LoadNow(0);
        // Up, and done drawing its other pages in advance.
        ASSERT_TRUE(h.StepUntil([&] { return Menu() && Shown(MenuState::Title) && !Transitioning() && !Menu()->warmUpPages; }, 10));
    }
    static bool Transitioning() { return SceneTransition::instance && SceneTransition::instance->running(); }

    static MenuManager* Menu() { return Object::FindObjectOfType<MenuManager>(); }
    static bool Shown(MenuState state) {
        MenuManager* m = Menu();
        SceneObject* page = m ? m->pages[static_cast<std::size_t>(state)].Get() : nullptr;
        return page && page->activeInHierarchy() && MenuManager::menuState == state;
    }
    // Exactly one page is up: never a blank screen, never two at once.
    static int PagesShown() {
        int n = 0;
        for (auto& page : Menu()->pages) n += page && page->activeInHierarchy();
        return n;
    }
    static StageSelection* Selection() { return Object::FindObjectOfType<StageSelection>(); }
    static StageButton* StageButtonAt(int stage) {
        StageSelection* s = Selection();
        return s ? s->worldGroup->buttonsList[static_cast<std::size_t>(stage - 1)] : nullptr;
    }
    static SceneObject* Selected() {
        EventSystem* e = EventSystem::current();
        return e ? e->currentSelectedGameObject() : nullptr;
    }

    void Key(KeyCode key, float settle = 0.1f) {
        h.input().Tap(key);
        h.StepSeconds(settle);
    }
    void Click(Selectable& target) {
        const Vector2 at = target.screenCenter();
        h.input().MouseDown(at);
        h.Step();
        h.input().MouseUp();
        h.StepSeconds(0.1f);
    }
    void TapAt(Vector2 at) {
        h.input().Touch(0, at);
        h.Step();
        h.input().Lift(0);
        h.StepSeconds(0.1f);
    }
    // The button of the active scene whose object has that name (the first one found).
    static Button* ButtonNamed(const std::string& name) {
        for (Button* b : Object::FindObjectsOfType<Button>())
            if (b->gameObject().name == name && b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    }
    bool WaitForScene(const std::string& name, float seconds = 10) {
        return h.StepUntil([&] { return SceneManager::GetActiveScene().name() == name && !Transitioning(); }, seconds);
    }
};

}  // namespace pobbin::testing
