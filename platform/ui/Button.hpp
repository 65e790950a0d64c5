#pragma once
#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"

namespace pobbin {

// A clickable element. A click or a submit while it is interactable runs onClick.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    CallbackList<> onClick;

    // Runs onClick as a click would; ignored while the button is not interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace pobbin
