#pragma once
#include <optional>

#include "core/Direction.hpp"

namespace pobbin {

class SceneObject;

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
    // Where the turn's next movement brings the hero down: the block's object, or nullptr when
    // nothing holds it and it falls.
    virtual SceneObject* NextLanding() = 0;
    // What the turn did where the hero last came down. A spin there: the facing it left the hero in
    // (none when the rules played no spin).
    virtual std::optional<Direction> SpinFacing() = 0;
    // A warp there: the object of the block it sent the hero out of; nullptr when it kept the hero
    // (a used or unpaired warp).
    virtual SceneObject* WarpExit() = 0;
    // Whether the block the hero left on coming down there crumbled.
    virtual bool LeftBlockCrumbled() = 0;
    // Whether the rules played the end of this turn. They stop where the stage ends (the goal), while
    // the scene's pieces still take that turn's beat on their own, as they always have.
    virtual bool PlayedTurnEnd() = 0;
    // What the end of the turn did with a piece (numbered as the stage lists them): the count its
    // countdown came down to, when it only counted down.
    virtual std::optional<int> PieceCountedDown(int piece) = 0;
    // The beat it took, when it took one: a mover's new place on its path, a barrier 1 raised or 0
    // lowered, a turner's quarter turns.
    virtual std::optional<int> PieceActed(int piece) = 0;
};

}  // namespace pobbin
