#pragma once
#include <functional>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// The interface's own sounds on every screen: a soft tick when the keys or the pad move the selection
// to another element, and a step back when the back key (or the pad's right button) is pressed over
// a screen that has a selection. A press of a button is heard through "ButtonPressed".
class UiSounds : public Component {
public:
    // Plays an effect by name; the run's sound manager, passed in by whoever builds this.
    std::function<void(std::string_view effect)> play;

    void Update() override;

private:
    Ref<SceneObject> lastSelected_;
};

}  // namespace pobbin
