#pragma once
#include "platform/Backend.hpp"

namespace pobbin {

// Runs frames with a fixed step as fast as the machine allows, and draws nothing.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float frameStep = 1.0f / 60.0f) : frameStep_(frameStep) {}
    float NextFrameDelta() override { return frameStep_; }
    float frameStep() const { return frameStep_; }
    void SetFrameStep(float step) { frameStep_ = step; }

private:
    float frameStep_;
};

}  // namespace pobbin
