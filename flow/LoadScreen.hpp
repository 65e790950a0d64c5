#pragma once
#include <string>

#include "platform/Component.hpp"

namespace pobbin {

class Image;

// The loading screen: loads the next scene in the background and fills the bar as it goes.
class LoadScreen : public Component {
public:
    Image* progressionBar = nullptr;  // authored: a filled image
    // The scene to load; empty, the one after this scene in build order.
    std::string nextScene;

    void Start() override;

private:
    Routine Load();
};

}  // namespace pobbin
