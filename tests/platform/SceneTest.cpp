/*
 * Creates, destroys and moves objects, then compares what a scene lists, by name and in order.
 * Object::Destroy only requests the removal, so each test steps the harness before it looks at the
 * lists again. Objects made persistent leave their first scene's list and appear in that of the
 * engine's persistent scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"

using namespace pobbin;

namespace {

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* o : objects) names.push_back(o->name);
    return names;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    Harness h;
};

TEST_F(SceneTest, SurvivorsKeepTheirCreationOrderThroughRemovalsOverSeveralFrames) {
    std::vector<SceneObject*> made;
    for (int i = 0; i < 8; ++i) made.push_back(SceneObject::Create("o" + std::to_string(i)));
    Scene& scene = made[0]->scene();
    // The child belongs to o5 but was created last, so it is listed after o7: the order follows
    // creation, not the hierarchy.
    SceneObject* child = SceneObject::Create("child", &made[5]->transform());

    Object::Destroy(made[1]);
    Object::Destroy(made[6]);
    h.Step();
    EXPECT_EQ(Names(scene.Objects()), (std::vector<std::string>{"o0", "o2", "o3", "o4", "o5", "o7", "child"}));

    // Holes closed last frame: the objects behind them are still found where they now are.
    Object::Destroy(made[7]);
    Object::Destroy(child);
    Object::Destroy(made[0]);
    h.Step();
    EXPECT_EQ(Names(scene.Objects()), (std::vector<std::string>{"o2", "o3", "o4", "o5"}));
    // With the child gone, the remaining objects have no parent, so the list of roots equals the
    // full list.
    EXPECT_EQ(Names(scene.GetRootGameObjects()), (std::vector<std::string>{"o2", "o3", "o4", "o5"}));
    EXPECT_EQ(scene.objectCount(), 4u);

    SceneObject* late = SceneObject::Create("late");
    // This opens a gap in the middle while a new object already stands at the end; closing it must
    // keep o4, o5 and late in that order.
    Object::Destroy(made[3]);
    h.Step();
    EXPECT_EQ(Names(scene.Objects()), (std::vector<std::string>{"o2", "o4", "o5", "late"}));
    EXPECT_EQ(&late->scene(), &scene);
}

TEST_F(SceneTest, AnObjectMovedToAnotherSceneIsRemovedFromThatOne) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* kept = SceneObject::Create("kept");
    SceneObject* b = SceneObject::Create("b");
    Scene& scene = a->scene();
    Object::DontDestroyOnLoad(kept);
    h.Step();
    Scene& persistent = Engine::Current().persistentScene();
    EXPECT_EQ(Names(scene.Objects()), (std::vector<std::string>{"a", "b"}));
    // A new child joins its parent's scene, here the persistent one.
    SceneObject* other = SceneObject::Create("other", &kept->transform());
    EXPECT_EQ(Names(persistent.Objects()), (std::vector<std::string>{"kept", "other"}));

    // With kept gone from the list, b has moved from third place to second, and its removal has to
    // find it there.
    Object::Destroy(b);
    // Destroying kept takes its child along, which is why the persistent scene ends up empty.
    Object::Destroy(kept);
    h.Step();
    EXPECT_EQ(Names(scene.Objects()), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(persistent.Objects().empty());
    (void)other;
}

TEST_F(SceneTest, TakingDownManyObjectsAtOnceLeavesNothingBehind) {
    // The references turn false once their object is destroyed, which plain pointers could not
    // show.
    std::vector<Ref<SceneObject>> refs;
    for (int i = 0; i < 5000; ++i) refs.emplace_back(SceneObject::Create("many"));
    Scene& scene = refs.front()->scene();
    for (auto& r : refs) Object::Destroy(r.Get());
    h.Step();
    EXPECT_EQ(scene.objectCount(), 0u);
    for (const auto& r : refs) EXPECT_FALSE(r);
}

}  // namespace
