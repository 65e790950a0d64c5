#pragma once

namespace pobbin {

class ScreenInputReader;

// The part of the stage's HUD that shows or hides the on-screen buttons; the control type setup
// needs no more of the HUD than this.
class IScreenInputsDisplay {
public:
    virtual ~IScreenInputsDisplay() = default;
    virtual void SetScreenInputs(bool tilted, ScreenInputReader* reader) = 0;
    virtual void DeactivateScreenInputs() = 0;
};

}  // namespace pobbin
