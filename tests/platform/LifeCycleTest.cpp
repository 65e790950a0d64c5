/*
 * Checks when component callbacks run and in what order, along with deferred scene loads, deferred
 * destruction, lookup by interface and prefab creation. A Recorder component appends its callbacks
 * to the shared g_events list, and the tests read the order from positions in that list. The
 * fixture empties the list before a test begins. Time moves only when a test steps the fixture's
 * Harness, which matters because scene loads, Start and destruction wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneManager.hpp"

using namespace pobbin;

namespace {

std::vector<std::string> g_events;

// Records every life-cycle step it receives, tagged with its name.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_events.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_events.push_back(tag_ + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag_ + ".OnDestroy"); }
    int updates = 0;

private:
    std::string tag_;
};

// Returns the first position of an event, so later repeats don't change the answer. A missing
// event gives -1, which sorts before every real one, so an order check that uses a bare less-than
// also needs a check that the index is at least 0.
int IndexOf(const std::string& e) {
    for (std::size_t i = 0; i < g_events.size(); ++i)
        if (g_events[i] == e) return static_cast<int>(i);
    return -1;
}

class LifeCycleTest : public ::testing::Test {
protected:
    // The list is global and outlives each fixture. Without this, checks for exact positions such
    // as 0, 1 and 2 would count events left by an earlier test.
    void SetUp() override { g_events.clear(); }
    Harness h;
};

TEST_F(LifeCycleTest, SceneLoadRunsEveryCreationStepBeforeAnyStart) {
    // Starting from an empty registry makes the build index predictable: "First" gets 0 and
    // "Stage" gets 1, which is checked below.
    SceneManager::ClearRegistry();
    SceneManager::Register("First", [](Scene&) {});
    SceneManager::Register("Stage", [](Scene&) {
        for (const char* name : {"a", "b", "c"}) SceneObject::Create(name)->AddComponent<Recorder>(name);
    });
    SceneManager::LoadScene("Stage");
    EXPECT_TRUE(g_events.empty()) << "a load takes effect at the end of the frame";
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stage");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // The load landed at the end of the previous frame, so the new components need one more frame
    // before Start can have run.
    h.Step();
    int lastAwake = std::max({IndexOf("a.Awake"), IndexOf("b.Awake"), IndexOf("c.Awake")});
    int firstStart = std::min({IndexOf("a.Start"), IndexOf("b.Start"), IndexOf("c.Start")});
    ASSERT_GE(lastAwake, 0);
    // The minimum is -1 if even one of the three Starts is missing, so this proves that all three
    // ran.
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastAwake, firstStart);
    SceneManager::ClearRegistry();
}

TEST_F(LifeCycleTest, BuilderSetsFieldsBeforeAwake) {
    struct Configured : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Configured* c = nullptr;
    // AddComponent has already returned when the value is set, so Awake must be held back until
    // the lambda ends. If it ran at once, seenInAwake would be 0, and if it never ran, it would
    // stay -1.
    h.Build([&] {
        c = SceneObject::Create("x")->AddComponent<Configured>();
        c->value = 7;
    });
    EXPECT_EQ(c->seenInAwake, 7);
}

TEST_F(LifeCycleTest, StartRunsBeforeFirstUpdateForLateComponents) {
    auto* obj = SceneObject::Create("late");
    // Letting frames pass first means the component joins an object that is already in a running
    // scene.
    h.Step(3);
    auto* r = obj->AddComponent<Recorder>("late");
    EXPECT_EQ(IndexOf("late.Awake"), 0);
    EXPECT_EQ(IndexOf("late.OnEnable"), 1);
    EXPECT_EQ(IndexOf("late.Start"), -1);
    h.Step();
    EXPECT_EQ(IndexOf("late.Start"), 2);
    // Start and the first Update share one frame: after a single step Start is at position 2 and
    // the update count is already 1.
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifeCycleTest, ParentActivationEnablesAndDisablesChildren) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>("child");
    h.Step();
    // Position 2 follows Awake and OnEnable. The list is then cleared so that the checks below see
    // only what the activation changes cause.
    ASSERT_EQ(IndexOf("child.Start"), 2);
    g_events.clear();

    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(g_events, std::vector<std::string>{"child.OnDisable"});

    child->SetActive(false);  // no change seen from outside: still inactive
    parent->SetActive(true);
    // The child's own flag is false by now, so the parent's return enables nothing and the list
    // still holds just the one OnDisable.
    EXPECT_EQ(g_events.size(), 1u);
    child->SetActive(true);
    EXPECT_EQ(g_events.back(), "child.OnEnable");
    h.Step();
    EXPECT_EQ(IndexOf("child.Start"), -1) << "Start runs once in a component's life";
}

TEST_F(LifeCycleTest, InactiveObjectAwakesOnFirstActivation) {
    SceneObject* obj = SceneObject::Create("sleeper");
    obj->SetActive(false);
    // The object is inactive before the component arrives, so even Awake is held back.
    obj->AddComponent<Recorder>("s");
    EXPECT_TRUE(g_events.empty());
    h.Step();
    obj->SetActive(true);
    // Both callbacks come from within SetActive, with no frame stepped in between.
    EXPECT_EQ(g_events, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(LifeCycleTest, DestructionIsDeferredAndReferencesEmpty) {
    SceneObject* obj = SceneObject::Create("doomed");
    SceneObject* child = SceneObject::Create("child", &obj->transform());
    auto* r = obj->AddComponent<Recorder>("d");
    // Ref notices when its target is gone, while the raw pointers above must not be used after the
    // destroying step.
    Ref<SceneObject> objRef = obj;
    Ref<SceneObject> childRef = child;
    Ref<Recorder> compRef = r;
    h.Step();

    // Only the parent is destroyed, yet the child and the component are expected to go with it.
    Object::Destroy(obj);
    EXPECT_TRUE(objRef) << "still there until the end of the frame";
    h.Step();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_GE(IndexOf("d.OnDisable"), 0);
    EXPECT_GT(IndexOf("d.OnDestroy"), IndexOf("d.OnDisable"));
}

TEST_F(LifeCycleTest, DestroyAfterDelayUsesGameTime) {
    SceneObject* obj = SceneObject::Create("timed");
    Ref<SceneObject> ref = obj;
    Object::Destroy(obj, 0.5f);
    // 0.4 s is short of the 0.5 s delay. The next 0.2 s brings the total to 0.6 s and passes it.
    h.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifeCycleTest, ObjectsCreatedOrDestroyedDuringUpdateAreSafe) {
    struct Spawner : Component {
        int frames = 0;
        void Update() override {
            // The counter belongs to one component, so it limits how often a spawner could spawn
            // if its destruction failed to take effect.
            if (++frames > 5) return;
            SceneObject* o = SceneObject::Create("spawned");
            o->AddComponent<Spawner>();
            Object::Destroy(&gameObject());
        }
    };
    SceneObject::Create("root")->AddComponent<Spawner>();
    // Objects are added and removed while updates are running. Each frame the current spawner
    // makes a successor and is gone at the frame's end, so the count stays at 1 however many
    // frames pass.
    h.Step(20);
    EXPECT_EQ(h.scene().objectCount(), 1u) << "each spawner replaces itself once";
}

TEST_F(LifeCycleTest, FindsComponentsByInterfaceOnObjectChildrenAndParents) {
    // IThing has no tie to Component, so the lookup must find it as a second base class of the
    // concrete component.
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Thing : Component, IThing {};
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid", &root->transform());
    SceneObject* leaf = SceneObject::Create("leaf", &mid->transform());
    Thing* t = mid->AddComponent<Thing>();
    EXPECT_EQ(root->GetComponentInChildren<IThing>(), t);
    EXPECT_EQ(leaf->GetComponentInParent<IThing>(), t);
    EXPECT_EQ(root->GetComponent<IThing>(), nullptr);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<IThing>(), nullptr);
    // Passing true includes inactive objects. Without it, a component on an inactive object is
    // skipped, as the check above shows.
    EXPECT_EQ(root->GetComponentInChildren<IThing>(true), t);
    EXPECT_EQ(Object::FindObjectsOfType<IThing>().size(), 0u);
    mid->SetActive(true);
    EXPECT_EQ(Object::FindObjectsOfType<IThing>().size(), 1u);
}

TEST_F(LifeCycleTest, TagsAndPrefabs) {
    Resources::RegisterPrefab("Crate", [](Transform* parent) {
        SceneObject* o = SceneObject::Create("Crate", parent);
        o->SetTag("Ground");
        o->AddComponent<Recorder>("crate");
        return o;
    });
    SceneObject* a = Object::Instantiate("Crate");
    SceneObject* b = Object::Instantiate("Crate");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(Object::FindGameObjectsWithTag("Ground").size(), 2u);
    EXPECT_EQ(Object::Instantiate("Nothing"), nullptr);
    // No frame has been stepped, so Awake ran during Instantiate. Both crates record the same text
    // and IndexOf reports the first.
    EXPECT_EQ(IndexOf("crate.Awake"), 0);
}

}  // namespace
