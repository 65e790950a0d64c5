/*
 * Draws a stage button as open or locked, and answers a press with a colour swap and a short kick
 * in scale.
 */
#include "menus/StageButton.hpp"

#include <string>

#include "flow/RankIconDisplay.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void StageButton::SetValues(Color baseColor, bool unlocked, int stage, Rank rank) {
    unlocked_ = unlocked;
    // A locked button keeps its former icon, as rankDisplay is switched off below.
    if (unlocked && rankIconDisplay) rankIconDisplay->SetIcon(rank);
    if (image) image->color = unlocked ? baseColor : disabledColor;
    if (button) button->SetInteractable(unlocked);
    if (rankDisplay) rankDisplay->SetActive(unlocked);
    if (lockDisplay) lockDisplay->SetActive(!unlocked);
    if (stageDisplay) {
        stageDisplay->text = std::to_string(stage);
        stageDisplay->color = unlocked ? textColor : disabledTextColor;
    }
}

void StageButton::OnSubmit() {
    // The number takes the image's colour before the image turns white; the other way round it
    // would be white on white.
    if (stageDisplay && image) stageDisplay->color = image->color;
    if (image) image->color = Color::White();
    Transform& t = transform();
    // Earlier tweens on the transform are cancelled first, so quick presses do not pile up their
    // kicks.
    Tweens::CancelAllOf(t, true);
    Tweens::KickScale(t, Vector3{1, 1, 1} * punchScale, punchDuration, 10, 1).Unscaled();
}

}  // namespace pobbin
