#pragma once
#include "core/Rank.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

// What the budget needs from the HUD. The HUD's counter panel and rank panel implement these and
// publish themselves; until then the counts and rank still work and the display step is skipped.
class IStepJumpDisplay {
public:
    virtual ~IStepJumpDisplay() = default;
    virtual void SetStepsDisplay(int steps) = 0;
    virtual void SetJumpsDisplay(int jumps) = 0;
};

class IRankDisplay {
public:
    virtual ~IRankDisplay() = default;
    virtual void SetValues(int steps, int jumps, Rank rank) = 0;
    // Starts the display's animation of a lowered rank.
    virtual void LowerRankingRoutine(int steps, int jumps, Rank rank) = 0;
};

// Where the current stage's HUD counter panel is published (the panel's static instance).
struct StepJumpDisplayRegistry {
    static inline IStepJumpDisplay* instance = nullptr;
    static inline Ref<Component> owner;  // the panel's component; the instance counts only while it lives
    static IStepJumpDisplay* Current() { return owner ? instance : nullptr; }
};

}  // namespace pobbin
