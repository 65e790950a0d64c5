#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class Image;

// One stripe of the scene transition: a filled image that fills (Show) or empties (Hide) over
// `duration` seconds of game time.
class TransitionStripe : public Component {
public:
    float duration = 0.2f;   // authored
    Image* image = nullptr;  // authored: a filled image

    Routine Show();
    Routine Hide();

private:
    Routine Run(int origin, float from, float to);
};

}  // namespace pobbin
