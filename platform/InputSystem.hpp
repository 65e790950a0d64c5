#pragma once
#include "platform/EngineSystem.hpp"
#include "platform/Input.hpp"

namespace pobbin {

// Fixes the input model's view of each frame right after the backend has reported its state.
class InputSystem : public EngineSystem {
public:
    void OnFrameStart() override { Input::BeginFrame(); }
};

}  // namespace pobbin
