#include "mechanics/MovementPreviewIcon.hpp"

#include <cmath>
#include <numbers>

#include "platform/Log.hpp"
#include "platform/Object.hpp"

namespace pobbin {

void MovementPreviewIcon::Init(const std::string& templateName) {
    previewIcon = Object::Instantiate(templateName, &transform());
    if (!previewIcon) {
        Log::Warning("mechanics", "MovementPreviewIcon: no template named \"" + templateName + "\"; the mover shows no arrow");
        return;
    }
    previewIcon->transform().SetPosition(transform().position());
    previewIcon->transform().SetRotation(Quaternion::Identity());
}

Vector3 MovementPreviewIcon::ArrowEuler(const Vector3& direction) {
    // Signed angle in the ground plane from straight ahead (+z) to the move, counter-clockwise positive.
    const float a = std::atan2(-direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
    return {90, 0, a + 90};
}

void MovementPreviewIcon::UpdateIcon(const Vector3& direction) {
    lastDirection = direction;
    if (!previewIcon) return;
    Transform& arrow = previewIcon->transform();
    arrow.SetPosition(transform().position() + direction * 0.5f + Vector3{0, LIFT, 0});
    arrow.SetRotation(Quaternion::Euler(ArrowEuler(direction)));
    previewIcon->SetActive(true);
    lastPosition = arrow.position();
}

void MovementPreviewIcon::DisableIcon() {
    if (previewIcon) previewIcon->SetActive(false);
    Log::Info("mechanics", "Disable");
}

void MovementPreviewIcon::Update() {
    // Something carried the host away under a shown arrow: put the arrow back on its edge.
    if (previewIcon && previewIcon->activeSelf() &&
        !Vector3::Approximately(previewIcon->transform().position(), lastPosition))
        UpdateIcon(lastDirection);
}

}  // namespace pobbin
