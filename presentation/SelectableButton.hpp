#pragma once
#include "platform/Component.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace pobbin {

// Shows a cursor (an outline) on the selected button when the game is played with keys or a pad,
// so the selection is never told by colour alone.
class SelectableButton : public Component, public ISelectHandler, public IDeselectHandler, public ISubmitHandler {
public:
    Ref<SceneObject> cursor;  // authored

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    // A button hidden while it had the focus hears no deselect when the focus moves on meanwhile:
    // its ring follows whether it holds the focus when it shows again, never a stale one.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pobbin
