#pragma once
#include <string>

#include "core/Direction.hpp"
#include "core/IControllable.hpp"
#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class SpriteRenderer;

// Shoves the hero up to `force` cells in `direction` when it lands here. Not counted as a step.
class EventBlockPush : public Component, public IEventBlock {
public:
    // Authored.
    Direction direction = Direction::Up;
    int force = 1;
    SpriteRenderer* iconRenderer = nullptr;  // may be absent: no arrow
    std::string push1Sprite = "arrow-1";
    std::string push2Sprite = "arrow-2";
    std::string push3Sprite = "arrow-3";
    std::string pushSFX = "push";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    void Start() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    void SetDirection(Direction newDirection);
    // Yaw of the arrow lying on the block so that it points the push direction.
    static float IconYaw(Direction direction);

private:
    void RefreshIcon();
};

}  // namespace pobbin
