#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;

// Put in the menu scene: one frame after it starts, loads the skin screen's scene on top of it and
// raises skinUILoaded when that is done.
class SkinUILoader : public Component {
public:
    GameEvent* skinUILoaded = nullptr;
    void Start() override;

private:
    Routine Load();
};

}  // namespace pobbin
