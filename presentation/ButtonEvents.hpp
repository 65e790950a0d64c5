#pragma once
#include "platform/Component.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace pobbin {

// A button look that reacts to being selected or pressed: selection and pointer down call
// Select(), deselection and pointer up call Deselect(), each only while the button on the same
// object is interactable.
class ButtonEvents : public Component,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler {
public:
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    virtual void Select() = 0;
    virtual void Deselect() = 0;

private:
    bool Interactable() const;
};

}  // namespace pobbin
