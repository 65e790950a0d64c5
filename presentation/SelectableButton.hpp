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
};

}  // namespace pobbin
