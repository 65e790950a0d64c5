#pragma once
#include "platform/Color.hpp"
#include "presentation/ButtonEvents.hpp"

namespace pobbin {

class Image;
class Text;

// Recolours the button's image and label while it is selected or held.
class RecolorTextOnEvent : public ButtonEvents {
public:
    // Authored.
    Image* image = nullptr;
    Text* text = nullptr;
    Color baseImageColor, selectImageColor, baseTextColor, selectTextColor;

    void Select() override;
    void Deselect() override;
};

}  // namespace pobbin
