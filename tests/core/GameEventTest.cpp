#include <gtest/gtest.h>

#include <string>

#include "backends/headless/Harness.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "platform/Object.hpp"

using namespace pobbin;

namespace {

struct GameEventTest : ::testing::Test {
    GameEvent event;  // outlives the harness: listeners leave it when the engine shuts down
    Harness h;
    std::string order;

    GameEventListener* Listen(char name) {
        auto* l = SceneObject::Create(std::string(1, name))->AddComponent<GameEventListener>();
        l->gameEvent = &event;
        l->response.push_back([this, name] { order += name; });
        l->SetEnabled(false);
        l->SetEnabled(true);  // registers once more: enabled again
        return l;
    }
};

TEST_F(GameEventTest, RaisesLastRegisteredFirst) {
    event.Raise();  // nobody listens: nothing happens
    Listen('A');
    Listen('B');
    Listen('C');
    event.Raise();
    EXPECT_EQ(order, "CBA");
}

TEST_F(GameEventTest, ListenerThatDisablesItselfDuringARaise) {
    Listen('A');
    GameEventListener* b = Listen('B');
    b->response.push_back([b] { b->SetEnabled(false); });
    Listen('C');
    event.Raise();
    EXPECT_EQ(order, "CBA");
    event.Raise();
    EXPECT_EQ(order, "CBACA");
}

TEST_F(GameEventTest, DoubleRegistrationRunsTwiceAndNeedsTwoRemovals) {
    GameEventListener* a = Listen('A');
    event.RegisterListener(a);
    event.Raise();
    EXPECT_EQ(order, "AA");
    event.UnregisterListener(a);
    event.Raise();
    EXPECT_EQ(order, "AAA");
    event.UnregisterListener(a);
    event.Raise();
    EXPECT_EQ(order, "AAA");
}

TEST_F(GameEventTest, GetEventYieldsOneSharedObject) {
    GameEvent::Declare("LevelStarted");
    GameEvent* first = GameEvent::GetEvent("LevelStarted");
    GameEvent* second = GameEvent::GetEvent("LevelStarted");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    first->rank = Rank::Bronze;
    EXPECT_EQ(second->rank, Rank::Bronze);
    EXPECT_EQ(GameEvent::GetEvent("NoSuchEvent"), nullptr);
}

TEST_F(GameEventTest, DestroyedListenerLeaves) {
    GameEventListener* a = Listen('A');
    Object::Destroy(&a->gameObject());
    h.Step();
    event.Raise();
    EXPECT_EQ(order, "");
    EXPECT_EQ(event.listenerCount(), 0u);
}

}  // namespace
