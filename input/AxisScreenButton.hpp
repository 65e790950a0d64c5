#pragma once
#include <memory>

#include "core/Direction.hpp"
#include "platform/Component.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class Image;
class ScreenInputReader;
class Sprite;
class SubAxisScreenButton;

// The on-screen directional pad. One sub-button holds it at a time; the pad's image shows the held
// direction.
class AxisScreenButton : public Component {
public:
    // Authored.
    std::shared_ptr<Sprite> idleSprite, upSprite, downSprite, rightSprite, leftSprite;

    Ref<SubAxisScreenButton> currentAxisButton;
    Image* image = nullptr;
    Ref<ScreenInputReader> reader;

    // A pad missing any of its images is hidden (the layout then has no pad).
    void Init(ScreenInputReader* screenReader);
    void SetAxisInput(SubAxisScreenButton* currentButton, Direction direction);
    void ResetAxisInput();
    void SetActionInput();

    const Vector3& inputDirection() const { return inputDirection_; }
    void SetInputDirection(const Vector3& direction);  // refreshes the image

private:
    void RefreshImage();
    Vector3 inputDirection_;
};

}  // namespace pobbin
