#pragma once
#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// A row of dots telling which of several pages shows: the current dot grows, the others shrink.
// The display's first child is the first dot; Init makes the others from the same builder.
class DotIndexDisplay : public Component {
public:
    float duration = 0.2f;
    float bigScale = 1.3f;
    float smallScale = 0.8f;
    std::vector<Ref<SceneObject>> icons;  // built on first use
    // Makes one more dot under the display (the first child's look); set by whoever builds the display.
    std::function<SceneObject*(Transform& parent)> makeDot;

    void Init(int current, int total);
    void SetCurrent(int current);
    int current() const { return current_; }

private:
    bool initialised_ = false;
    int current_ = 0;
};

}  // namespace pobbin
