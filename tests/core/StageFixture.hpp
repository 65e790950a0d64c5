#pragma once
// A tiny stage for movement tests: ground cubes on a grid, walls one level up, and the hero.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "core/IStageFlow.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Layers.hpp"
#include "platform/Time.hpp"

namespace pobbin::testing {

// Counts raises of an event it owns.
struct CountedEvent {
    GameEvent event;
    int raised = 0;
    std::function<void()> onRaise;
};

// Stands in for the stage's manager: each call does, and each query answers, what the test sets.
struct StandInFlow : IStageFlow {
    std::function<void()> onReset, onEnd, onControlType, onLevelEnded;
    std::function<bool()> tutorial, playing;
    void ResetLevel() override { Call(onReset); }
    void EndLevel() override { Call(onEnd); }
    bool OnTutorial() const override { return tutorial && tutorial(); }
    void SetControlType() override { Call(onControlType); }
    void SetLevelEnded() override { Call(onLevelEnded); }
    bool IsPlaying() const override { return playing && playing(); }
    bool JumpIsAllowed() const override { return true; }

private:
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
};

class StageFixture : public ::testing::Test {
protected:
    CountedEvent startMove, startJump, bonk, impossible, endMove;  // outlive the harness's listeners
    Harness h{1.0f / 60.0f};
    UnitMovement* hero = nullptr;
    int resets = 0;
    StandInFlow flow;  // handed to the hero; counts the restarts a fall asks for
    bool wired_ = false;

    void SetUp() override {
        flow.onReset = [this] { ++resets; };
    }
    void TearDown() override {}

    static Vector3 Cell(int x, int z, float y = 0) { return {x * 2.0f, y, z * 2.0f}; }

    // A platform whose top is at height `top`.
    SceneObject* Ground(int x, int z, float top = 0) {
        SceneObject* o = SceneObject::Create("Ground");
        o->SetTag("Ground");
        o->layer = Layers::NameToLayer("Ground");
        o->transform().SetPosition(Cell(x, z, top - 1));
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        return o;
    }
    SceneObject* Wall(int x, int z) { return Ground(x, z, 2); }

    void Wire(CountedEvent& e) {
        auto* l = SceneObject::Create("listener")->AddComponent<GameEventListener>();
        l->gameEvent = &e.event;
        l->response.push_back([&e] {
            ++e.raised;
            if (e.onRaise) e.onRaise();
        });
    }

    UnitMovement* Hero(int x, int z, Direction facing, float cooldown = 0) {
        SceneObject* o = SceneObject::Create("Hero");
        o->SetTag("Player");
        o->transform().SetPosition(Cell(x, z));
        o->AddComponent<UnitResources>();
        hero = o->AddComponent<UnitMovement>();
        hero->facingDirection = facing;
        hero->cooldownDuration = cooldown;
        hero->shortHopDuration = 0.1f;
        hero->bigHopDuration = 0.2f;
        hero->warpDuration = 0.1f;
        hero->startMovementEvent = &startMove.event;
        hero->startJumpEvent = &startJump.event;
        hero->onBonkEvent = &bonk.event;
        hero->impossibleMoveEvent = &impossible.event;
        hero->endMovementEvent = &endMove.event;
        hero->stageFlow = &flow;
        if (!wired_) {
            wired_ = true;
            for (CountedEvent* e : {&startMove, &startJump, &bonk, &impossible, &endMove}) Wire(*e);
        }
        return hero;
    }

    // The hero with a body that trigger volumes (goals, pickables, switch plates) can feel.
    UnitMovement* BodiedHero(int x, int z, Direction facing) {
        UnitMovement* u = Hero(x, z, facing);
        auto* body = u->gameObject().AddComponent<BoxCollider>();
        body->center = {0, 0.5f, 0};
        body->size = {0.8f, 0.8f, 0.8f};
        return u;
    }

    // Ground cells from rows of text: '.' ground, '#' wall on ground, ' ' hole; the first row is z = 0.
    void Layout(const std::vector<std::string>& rows) {
        for (std::size_t z = 0; z < rows.size(); ++z)
            for (std::size_t x = 0; x < rows[z].size(); ++x) {
                char c = rows[z][x];
                if (c == '.') Ground(static_cast<int>(x), static_cast<int>(z));
                if (c == '#') Wall(static_cast<int>(x), static_cast<int>(z));
            }
    }

    void Begin() { h.Step(2); }

    // Steps until the hero is idle again (or the limit passes). Returns whether it got idle.
    bool Settle(float maxSeconds = 5) {
        h.Step();
        return h.StepUntil([this] { return hero->playerState == UnitMovement::UnitState::Idle; }, maxSeconds);
    }

    Vector3 HeroCellPos() const { return hero->transform().position(); }

    void ExpectAt(int x, int z, float y = 0) {
        Vector3 p = hero->transform().position();
        EXPECT_NEAR(p.x, x * 2.0f, 1e-3f);
        EXPECT_NEAR(p.y, y, 1e-3f);
        EXPECT_NEAR(p.z, z * 2.0f, 1e-3f);
    }

    void ExpectTurnClosed() {
        EXPECT_EQ(TurnSequencer::sequenceCount, 0);
        EXPECT_EQ(TurnSequencer::movementCount, 0);
        EXPECT_LE(TurnSequencer::lateEventCount, 0);
        EXPECT_EQ(hero->playerState, UnitMovement::UnitState::Idle);
    }
};

}  // namespace pobbin::testing
