#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class SceneObject;

// The arrow on a mover that shows where its next move goes. Lives on the mover's block.
class MovementPreviewIcon : public Component {
public:
    static constexpr float LIFT = 0.55f;  // above the block's centre, clear of its top face

    SceneObject* previewIcon = nullptr;
    Vector3 lastPosition;
    Vector3 lastDirection;

    // Makes the arrow from the named template, as a child of this block.
    void Init(const std::string& templateName);
    void UpdateIcon(const Vector3& direction);
    void DisableIcon();
    void Update() override;

    // Yaw-free orientation of the arrow for a move along `direction` (x and z used).
    static Vector3 ArrowEuler(const Vector3& direction);
};

}  // namespace pobbin
