#pragma once
#include "core/Direction.hpp"

namespace pobbin {

// What decides how far the hero's moves go. A stage scene gives its hero the stage's rules model,
// which has decided the whole turn when the key is taken; the hero only plays the answer. A scene
// without a model (a hand-built test scene, the spreadsheet's view) leaves it out, and the hero
// feels its way with rays.
class IMoveRules {
public:
    virtual ~IMoveRules() = default;
    // A player's move (U R D L J) is about to be played: the model plays the turn now.
    virtual void BeginTurn(char move) = 0;
    // The cells a step goes, or -1 when it is refused.
    virtual int StepCells(Direction direction) = 0;
    // The cells ahead a jump comes down (fewer than its reach when it meets a wall).
    virtual int JumpCells() = 0;
    // The cells the turn's next push carries the hero (0: a hop in place against a wall).
    virtual int PushCells(Direction direction, int force) = 0;
};

}  // namespace pobbin
