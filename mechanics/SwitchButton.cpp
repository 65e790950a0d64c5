#include "mechanics/SwitchButton.hpp"

#include "platform/Collider.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"

namespace pobbin {

void SwitchButton::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // A plate still on its way back up does not click again.
    if (transform().localPosition().y == 0.0f) sounds.Play(gameObject(), clickSFX);
    Tweens::LocalMoveHeightTo(transform(), PRESSED_HEIGHT, duration);
}

void SwitchButton::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Tweens::LocalMoveHeightTo(transform(), 0.0f, duration);
}

}  // namespace pobbin
