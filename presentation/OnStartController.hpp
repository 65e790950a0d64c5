#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;

// A menu hook: arriving at the stage selection runs the save file's one-off repair of the old
// world 9 stage 1 record, before any medal is shown.
class OnStartController : public Component {
public:
    // The response to "MenuStateChanged".
    void PlayOnMenuChange(const GameEvent& menuEvent);
};

}  // namespace pobbin
