/*
 * Turns presses of the pad's sub-buttons into axis input for the reader, while the image follows
 * the held direction. Init introduces the pad to its sub-buttons, SetAxisInput claims it for one
 * of them, and ResetAxisInput frees it for the next.
 */
#include "input/AxisScreenButton.hpp"

#include <string>

#include "input/ScreenInputReader.hpp"
#include "input/SubAxisScreenButton.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/VectorText.hpp"
#include "platform/ui/Image.hpp"

namespace pobbin {

void AxisScreenButton::Init(ScreenInputReader* screenReader) {
    reader = screenReader;
    if (!idleSprite || !upSprite || !downSprite || !rightSprite || !leftSprite) {
        gameObject().SetActive(false);
        return;
    }
    image = GetComponent<Image>();
    inputDirection_ = Vector3::Zero();
    // A hold cut short by the layout being hidden never heard its release.
    currentAxisButton.Reset();
    for (SubAxisScreenButton* sub : gameObject().GetComponentsInChildren<SubAxisScreenButton>(true)) sub->Init(this);
    gameObject().SetActive(true);
}

void AxisScreenButton::SetAxisInput(SubAxisScreenButton* currentButton, Direction direction) {
    // While one sub-button holds the pad, a second press is dropped, so the direction cannot
    // change before the release. Presses while the game clock is stopped are dropped as well.
    if (Time::timeScale == 0 || currentAxisButton) return;
    currentAxisButton = currentButton;
    SetInputDirection(DirectionUtil::GetVectorByDirection(direction));
    if (reader) reader->ReadAxisInput(direction);
}

// The reader is not told of a release; it hears one call per accepted press.
void AxisScreenButton::ResetAxisInput() {
    currentAxisButton.Reset();
    SetInputDirection(Vector3::Zero());
}

void AxisScreenButton::SetActionInput() {
    if (reader) reader->ReadActionInput();
}

void AxisScreenButton::SetInputDirection(const Vector3& direction) {
    inputDirection_ = direction;
    RefreshImage();
}

void AxisScreenButton::RefreshImage() {
    Log::Info("input", "inputDirection: " + VectorText(inputDirection_, 1));
    if (!image) return;
    const Vector3& d = inputDirection_;
    // x is tested before z, so a diagonal would show the right or left image; idle needs both to
    // be zero.
    if (d.x > 0)
        image->sprite = rightSprite;
    else if (d.x < 0)
        image->sprite = leftSprite;
    else if (d.z > 0)
        image->sprite = upSprite;
    else if (d.z < 0)
        image->sprite = downSprite;
    else
        image->sprite = idleSprite;
}

}  // namespace pobbin
