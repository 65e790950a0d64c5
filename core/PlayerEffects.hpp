#pragma once
#include <string>

#include "platform/Component.hpp"

namespace pobbin {

// Effects placed where the hero stands.
class PlayerEffects : public Component {
public:
    std::string smokeEffect;  // authored: the template of the smoke puff

    // A puff of smoke at the hero's feet, left behind as the hero moves on.
    void PlaceSmoke();
};

}  // namespace pobbin
