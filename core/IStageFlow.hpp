#pragma once

namespace pobbin {

// What the pieces of a stage ask of the stage's manager: the stage builder hands the manager to each
// piece as it wires the scene. A piece without one (a test scene, a stage with no manager) skips
// the call, and a query answers as a stage in play would.
class IStageFlow {
public:
    virtual ~IStageFlow() = default;
    virtual void ResetLevel() = 0;       // restart the stage (after a fall)
    virtual void EndLevel() = 0;         // the goal was reached
    virtual bool OnTutorial() const = 0; // the tutorial state holds
    virtual void SetControlType() = 0;   // enable the readers of the chosen control type
    virtual void SetLevelEnded() = 0;    // the goal was entered: pausing stops working
    virtual bool IsPlaying() const = 0;  // the playing state holds
    virtual bool JumpIsAllowed() const = 0;
};

}  // namespace pobbin
