/*
 * Loads small scenes by name and by build index and checks which scene is active, which objects
 * remain and how far a load has come. SetUp fills the registry and TearDown empties it; the order
 * of registration gives the indices used below: Loader 0, Menu 1, Stage 2. Results of LoadNow are
 * checked at once in the additive test, while LoadScene and LoadSceneAsync are followed by harness
 * steps that carry the load out.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"

using namespace pobbin;

namespace {

// A run-wide component: the first one stays for the run, later copies remove themselves.
struct RunWide : Component {
    static inline Ref<RunWide> instance;
    void Awake() override {
        // A later copy must leave before the assignment below, or it would replace the survivor in
        // the shared reference.
        if (instance) {
            Object::Destroy(&gameObject());
            return;
        }
        instance = this;
        Object::DontDestroyOnLoad(&gameObject());
    }
};

struct SceneManagerTest : ::testing::Test {
    Harness h;
    void SetUp() override {
        // The reference is static and outlives a single test, so it is cleared to let this test's
        // first copy become the one that stays.
        RunWide::instance.Reset();
        SceneManager::ClearRegistry();
        auto withRunWide = [](Scene&) {
            SceneObject::Create("manager")->AddComponent<RunWide>();
            SceneObject::Create("prop");
        };
        SceneManager::Register("Loader", withRunWide);
        SceneManager::Register("Menu", withRunWide);
        SceneManager::Register("Stage", [](Scene&) { SceneObject::Create("block"); });
    }
    void TearDown() override { SceneManager::ClearRegistry(); }
};

TEST_F(SceneManagerTest, AsyncProgressReachesOneExactlyWhenLoaded) {
    auto op = SceneManager::LoadSceneAsync("Stage");
    int frames = 0;
    // The limit of 10 frames makes a load that never finishes fail at isDone below instead of
    // hanging the run.
    while (!op->isDone && frames < 10) {
        EXPECT_LT(op->progress, 1.0f);
        EXPECT_NE(SceneManager::GetActiveScene().name(), "Stage");
        h.Step();
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stage");
    EXPECT_GE(frames, 2) << "the load spans frames so a progress bar can move";
}

TEST_F(SceneManagerTest, SurvivorsStayAndSecondCopyRemovesItself) {
    SceneManager::LoadNow(0);
    h.Step();
    ASSERT_TRUE(RunWide::instance);
    RunWide* first = RunWide::instance.Get();
    EXPECT_NE(Object::Find("prop"), nullptr);

    // Menu uses the same builder as Loader, so a second manager wakes beside the first.
    SceneManager::LoadScene("Menu");
    h.Step(2);
    EXPECT_EQ(RunWide::instance.Get(), first);
    EXPECT_EQ(Object::FindObjectsOfType<RunWide>().size(), 1u);

    SceneManager::LoadScene(2);
    h.Step(2);
    EXPECT_EQ(RunWide::instance.Get(), first);
    EXPECT_NE(Object::Find("block"), nullptr);
    EXPECT_EQ(Object::Find("prop"), nullptr) << "a load replaces every object not marked to survive";
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsActiveScene) {
    SceneManager::LoadNow(2);
    SceneManager::LoadNow(0, LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stage");
    EXPECT_NE(Object::Find("prop"), nullptr);
    EXPECT_NE(Object::Find("block"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreReportedNotLoaded) {
    SceneManager::LoadNow(2);
    // Three scenes are registered, so 99 here and 7 below lie outside the valid indices 0 to 2.
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync(99);
    h.Step(3);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stage");
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(7), "");
}

}  // namespace
