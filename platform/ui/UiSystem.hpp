#pragma once
#include "platform/EngineSystem.hpp"

namespace pobbin {

// At the start of each frame: brings canvas layouts up to date, then dispatches the user-interface
// input queued since the last frame, so handlers and Updates see a settled layout.
class UiSystem : public EngineSystem {
public:
    void OnFrameStart() override;
};

}  // namespace pobbin
