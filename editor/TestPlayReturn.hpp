#pragma once
#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// In a test play: E, F5 or the pad's Back key goes back to the editor the stage came from. Its
// "Back to editor" button steps aside while a panel with a way back of its own (the pause, the
// results) is up, so it never sits over one, and on an upright screen, where the HUD's cards take the
// top and the pause's button is the way back.
class TestPlayReturn : public Component {
public:
    std::function<void()> back;
    Ref<SceneObject> button;
    std::vector<Ref<SceneObject>> panels;
    void Update() override;

private:
    bool leaving_ = false;
};

}  // namespace pobbin
