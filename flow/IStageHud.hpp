#pragma once
#include <string>

#include "flow/StageResult.hpp"
#include "input/IScreenInputsDisplay.hpp"

namespace pobbin {

class ITutorial;

// The in-stage HUD, as the game manager and the control type setup use it.
class IStageHud : public IScreenInputsDisplay {
public:
    virtual void SetStageDisplay(int stage, int world) = 0;
    virtual void SetStageTitle(const std::string& title) = 0;  // a stage outside the catalogue
    virtual void SetTutorialButton(ITutorial* tutorial) = 0;
    virtual void TogglePausePanel() = 0;  // closing it also restores normal time
    virtual bool pausePanelOpen() const = 0;
    // Opens the pause panel (unless it is open) and says on it that the gamepad was unplugged.
    virtual void PauseForLostGamepad() = 0;
    virtual void ShowResults(const StageResult& result) = 0;
};

}  // namespace pobbin
