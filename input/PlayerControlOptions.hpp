#pragma once
#include "input/ScreenControlType.hpp"

namespace pobbin {

class IScreenInputsDisplay;
class SceneObject;

// The control type in force and its stored choice.
class PlayerControlOptions {
public:
    static constexpr const char* ControlTypeTag = "ControlType";

    // Read from the preferences on first use (OnScreenTilted when nothing is stored).
    static ScreenControlType ControlType();
    // Takes the type and stores it.
    static void SetControlType(ScreenControlType controlType);
    // Applies a type to the running stage without storing it: which reader is on, which layout shows.
    static void SetPlayerControls(ScreenControlType controlType, SceneObject& player, IScreenInputsDisplay& hudManager);

    static void ResetForTests();
};

}  // namespace pobbin
