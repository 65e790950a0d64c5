#include "platform/Ref.hpp"

#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"

using namespace pobbin;

namespace {

struct IPanel {
    virtual ~IPanel() = default;
    virtual int Value() const = 0;
};

struct Panel : Component, IPanel {
    int Value() const override { return 7; }
};

struct StandIn : IPanel {
    int Value() const override { return 3; }
};

TEST(RefTest, AReferenceToAnInterfaceDiesWithTheComponentBehindIt) {
    Harness h;
    Ref<IPanel> panel = SceneObject::Create("panel")->AddComponent<Panel>();
    StandIn standIn;
    Ref<IPanel> plain = &standIn;  // no engine object behind it: lives as long as its owner keeps it
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Value(), 7);
    Object::Destroy(Object::Find("panel"));
    h.Step();
    EXPECT_FALSE(panel);
    EXPECT_TRUE(panel.Dead());
    EXPECT_EQ(plain->Value(), 3);
    EXPECT_FALSE(Ref<IPanel>().Dead());  // empty by design is no fault
}

TEST(RefTest, UsingADeadReferenceIsReportedAndNeverReadThrough) {
    Harness h;
    Ref<Panel> panel = SceneObject::Create("panel")->AddComponent<Panel>();
    Object::Destroy(Object::Find("panel"));
    h.Step();
    Log::Clear();
    // A log line in the release build, an assertion in the checked one.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(panel.Live("the HUD's panel"), nullptr), "destroyed");
#ifdef NDEBUG
    EXPECT_TRUE(Log::Contains("the HUD's panel was used after its target was destroyed"));
#endif
    EXPECT_DEATH((void)panel->Value(), "");
}

}  // namespace
