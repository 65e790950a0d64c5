#pragma once
#include <functional>
#include <string>

#include "platform/Component.hpp"

namespace pobbin {

class ConfirmationPanel;

// The options page's progress reset: asked once, done at once on yes, then a result whose okay
// reloads the menu on its title page.
class OptionsPanel : public Component {
public:
    ConfirmationPanel* confirmationPanel = nullptr;
    // Locks every earned skin again but the one given; the skin bag's owner connects it.
    std::function<void(const std::string& keptSkinId)> resetSkinUnlocks;

    void ShowResetSavePanel();
    void ResetSave();
    static void ResetScene();
};

}  // namespace pobbin
