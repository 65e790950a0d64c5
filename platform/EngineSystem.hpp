#pragma once

namespace pobbin {

// A part of the engine that takes its turn at fixed points of every frame (physics, tweens, input, ...).
// Systems are owned by the engine and created with it, so every test harness gets fresh ones.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}                                   // after the backend filled input
    virtual void OnFixedStep(float /*step*/) {}                      // physics: trigger volumes
    virtual void OnTweenUpdate(float /*scaled*/, float /*unscaled*/) {}
    virtual void OnFrameEnd() {}                                     // after end-of-frame routines
};

}  // namespace pobbin
