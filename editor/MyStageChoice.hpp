#pragma once
#include <string>

#include "platform/Component.hpp"

namespace pobbin {

// The player's own stage picked on the "My stages" page, kept on an object that outlives the menu
// so the stage scene that follows can build it and record its medal under its name.
class MyStageChoice : public Component {
public:
    std::string name;
    std::string text;  // the file as it was read: its hash ties the medal to it
};

}  // namespace pobbin
