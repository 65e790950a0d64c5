#pragma once
#include <functional>

#include "core/Rank.hpp"
#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class Button;
class Image;
class RankIconDisplay;
class Text;

// One stage of the world page: its number, and the best medal once it is open; a lock otherwise.
class StageButton : public Component {
public:
    // Authored.
    Color disabledColor = Color::FromBytes(0xB4, 0xB8, 0xC4);
    // The number stays readable on both the world's colour and the grey of a locked stage.
    Color textColor = Color::White();
    Color disabledTextColor = Color::FromBytes(0x2B, 0x2D, 0x42);
    float punchScale = 0.12f;
    float punchDuration = 0.3f;
    Text* stageDisplay = nullptr;
    Ref<SceneObject> rankDisplay, lockDisplay;
    RankIconDisplay* rankIconDisplay = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;

    // What a press does: set by the world page each time it shows a world. The button's own click
    // calls Pick(); a locked button is not interactable, so it never gets there.
    std::function<void()> onPick;
    void Pick() {
        if (unlocked_ && onPick) onPick();
    }

    void SetValues(Color baseColor, bool unlocked, int stage, Rank rank);
    void OnSubmit();
    bool unlocked() const { return unlocked_; }
    Button* ButtonComponent() const { return button; }

private:
    bool unlocked_ = false;
};

}  // namespace pobbin
