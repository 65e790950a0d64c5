#pragma once
#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace pobbin {

class Image;
class Text;

// Hover and selection colours of a button, whether or not it is interactable; a press dips the
// button to 95 % and lets it spring back.
class RecoloringButton : public Component,
                         public ISelectHandler,
                         public IDeselectHandler,
                         public IPointerEnterHandler,
                         public IPointerExitHandler,
                         public IPointerDownHandler,
                         public IPointerUpHandler {
public:
    // Authored.
    Image* image = nullptr;
    Text* text = nullptr;
    Color baseButtonColor, selectedButtonColor, baseTextColor, selectedTextColor;
    float pressedScale = 0.95f;
    // On menu pages the pointer over a button takes the focus there, so a hovered look never stands
    // beside a focused one elsewhere. Off in play, where Return belongs to the stage, not to the
    // button the mouse happens to rest on.
    bool focusOnHover = false;

    void OnEnable() override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    void Apply(bool selected);
    void ScaleTo(float scale);
};

}  // namespace pobbin
