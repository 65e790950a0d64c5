#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class IWindowControl;
class Text;

// The options page's fullscreen and window-size buttons. The labels follow the window itself, so
// F11 or a window dragged to another size shows on the page at once.
class WindowOptions : public Component {
public:
    // Authored.
    IWindowControl* control = nullptr;
    Ref<Text> fullscreenDisplay;
    Ref<Text> sizeDisplay;

    void ToggleFullscreen();
    void NextSize();
    void Update() override;
};

}  // namespace pobbin
