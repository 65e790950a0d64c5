#include <gtest/gtest.h>

#include <string>
#include <utility>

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

// Listeners A, B and C (raised C, B, A); during the first raise one of them changes the list once.
TEST_F(GameEventTest, ChangesDuringARaiseNeverRunAnyoneTwice) {
    struct Case {
        char actor;
        const char* change;  // "disable X", "enable X" or "add"
        const char* firstRaise;
        const char* secondRaise;
    };
    const Case cases[] = {
        {'C', "disable A", "CB", "CB"},   // one later in the order leaves: it does not run
        {'A', "disable C", "CBA", "BA"},  // one that already ran leaves
        {'C', "disable B", "CA", "CA"},
        {'B', "disable A", "CB", "CB"},
        {'C', "disable C", "CBA", "BA"},  // leaving itself
        {'B', "add", "CBA", "DCBA"},      // one that joins waits for the next raise
    };
    for (const Case& c : cases) {
        order.clear();
        GameEventListener* listeners[] = {Listen('A'), Listen('B'), Listen('C')};
        std::string change = c.change;
        bool done = false;
        listeners[c.actor - 'A']->response.push_back([&, change] {
            if (std::exchange(done, true)) return;
            if (change == "add")
                Listen('D');
            else
                listeners[change.back() - 'A']->SetEnabled(false);
        });
        event.Raise();
        EXPECT_EQ(order, c.firstRaise) << c.actor << " " << c.change;
        order.clear();
        event.Raise();
        EXPECT_EQ(order, c.secondRaise) << c.actor << " " << c.change;
        for (auto* l : listeners) Object::Destroy(&l->gameObject());
        if (change == "add") Object::Destroy(Object::Find("D"));
        h.Step();
        ASSERT_EQ(event.listenerCount(), 0u);
    }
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
