#pragma once

#include "platform/Component.hpp"

namespace pobbin {

class ConfirmationPanel;

// The options page's progress reset: asked once, done at once on yes, then a result whose okay
// reloads the menu on its title page.
class OptionsPanel : public Component {
public:
    ConfirmationPanel* confirmationPanel = nullptr;

    void ShowResetSavePanel();
    static void ResetSave();
    static void ResetScene();
};

}  // namespace pobbin
