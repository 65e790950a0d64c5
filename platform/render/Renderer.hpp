#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Base of everything the window draws. A renderer is drawn while it is enabled and its object is
// active in the hierarchy; the headless backend ignores renderers altogether.
class Renderer : public Component {
public:
    bool IsVisible() const { return isActiveAndEnabled(); }
};

}  // namespace pobbin
