#pragma once
#include "platform/EngineSystem.hpp"

namespace pobbin {

// Dispatches the user-interface input queued since the last frame, at the start of the frame,
// so handlers run before any Update.
class UiSystem : public EngineSystem {
public:
    void OnFrameStart() override;
};

}  // namespace pobbin
