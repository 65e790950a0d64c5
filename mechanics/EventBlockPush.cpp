/*
 * Turns a landing into a further move of the hero, and redraws the arrow from the same direction
 * and force at start and after each SetDirection.
 */
#include "mechanics/EventBlockPush.hpp"

#include "core/UnitMovement.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

void EventBlockPush::Start() {
    gameObject().name += " (Push)";
    RefreshIcon();
}

void EventBlockPush::OnEnterEvent(UnitMovement& unit) {
    sounds.Play(gameObject(), pushSFX);
    unit.MoveIntoDirection(direction, true, force);
}

void EventBlockPush::OnExitEvent(UnitMovement& /*unit*/) {}

void EventBlockPush::SetDirection(Direction newDirection) {
    direction = newDirection;
    RefreshIcon();
}

float EventBlockPush::IconYaw(Direction direction) {
    // The arrow pictures point up the picture; laid flat, that is -z before the yaw.
    switch (direction) {
        case Direction::Right: return 0;
        case Direction::Down: return 90;
        case Direction::Left: return 180;
        default: return 270;
    }
}

void EventBlockPush::RefreshIcon() {
    if (!iconRenderer) return;
    // Only forces 1 and 2 have a picture of their own; any other value, 0 or 5 as well as 3, shows
    // push3Sprite.
    iconRenderer->sprite = force == 2 ? push2Sprite : force == 1 ? push1Sprite : push3Sprite;
    // Down, for example, gives {90, 90, 0}.
    iconRenderer->transform().SetLocalEulerAngles({90, IconYaw(direction), 0});
}

}  // namespace pobbin
