#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Until the stage has a results panel, the end of a stage goes on to the next stage after a short
// pause, so a player is never left on a finished stage. A stage with a HUD shows its results instead.
class StageEndWithoutResults : public Component {
public:
    float pauseSeconds = 1.5f;  // real time: slow motion does not stretch it
    void OnLevelFinished();

private:
    Routine GoOn();
};

}  // namespace pobbin
