#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class UnitMovement;

// Publishes the turn's state, the step and jump counts and the rank to the developer overlay (F3),
// so a designer can watch a stage's bookkeeping while playing it.
class StageDevOverlay : public Component {
public:
    Ref<UnitMovement> hero;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace pobbin
