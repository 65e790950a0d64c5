#pragma once
// Small stages with special blocks and turn-driven pieces, played through the hero's controls.
#include <string>
#include <vector>

#include "core/LateEventDispatcher.hpp"
#include "mechanics/BlockSounds.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "tests/core/StageFixture.hpp"

namespace pobbin::testing {

// A dispatchable event whose "animation" is a wait; it can be told to refuse.
class ScriptedEvent : public Component, public IDispatchableEvent {
public:
    bool accept = true;
    float seconds = 0.2f;
    int acted = 0;
    int ended = 0;
    bool ActionEvent() override {
        if (!accept) return false;
        ++acted;
        StartRoutine(EndLater());
        return true;
    }

private:
    Routine EndLater() {
        co_await WaitSeconds(seconds);
        ++ended;
        TurnSequencer::EndLateEvent();
    }
};

class MechanicsFixture : public StageFixture {
protected:
    std::vector<std::string> sounds;
    // What the blocks built here are given for their sounds: the test listens in.
    BlockSounds heard{[this](SceneObject& source, std::string_view sound) {
        sounds.push_back(source.name + ":" + std::string(sound));
    }};

    // A ground cell carrying a component of type T.
    template <typename T>
    T* Block(int x, int z, float top = 0) {
        T* block = Ground(x, z, top)->AddComponent<T>();
        if constexpr (requires { block->sounds; }) block->sounds = heard;
        return block;
    }

    // One player step or jump, played until the hero is idle again; false if it never got idle.
    bool Step(Direction d) {
        hero->ReceiveAxisInput(d);
        return Settle();
    }
    bool Jump() {
        hero->ReceiveJumpInput();
        return Settle();
    }

    Vector3 Pos() const { return hero->transform().position(); }
    static bool Near(const Vector3& a, const Vector3& b) { return Vector3::Approximately(a, b, 1e-3f); }
};

}  // namespace pobbin::testing
