#pragma once
#include <string>

#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class SpriteRenderer;

// A picture with two looks, swapped in and out by the screens that show it.
class SwapIcon : public Component {
public:
    // Authored.
    SpriteRenderer* icon = nullptr;
    std::string swappedSprite;
    Color swappedTint = Color::White();

    // Taken from the icon when the component is created.
    std::string baseSprite;
    Color baseTint = Color::White();
    bool initialized = false;

    void Awake() override;
    void SwapIn();
    void SwapOut();
};

}  // namespace pobbin
