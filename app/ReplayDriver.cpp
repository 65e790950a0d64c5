#include "app/ReplayDriver.hpp"

#include "core/UnitMovement.hpp"
#include "flow/GameManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void ReplayDriver::Update() {
    if (done()) return;
    SceneObject* o = Object::FindWithTag("Player");
    auto* hero = o ? o->GetComponent<UnitMovement>() : nullptr;
    const auto* keys = hero ? hero->GetComponent<KeyboardInputReader>() : nullptr;
    const GameManager* gm = GameManager::instance.Get();
    // The same moment a key press is taken: the hero idle, its controls on, the stage playing.
    if (!hero || hero->playerState != UnitMovement::UnitState::Idle || !keys || !keys->isActiveAndEnabled() ||
        (gm && !gm->IsPlaying()))
        return;
    const char move = moves[next_++];
    switch (move) {
        case 'U': hero->ReceiveAxisInput(Direction::Up); break;
        case 'R': hero->ReceiveAxisInput(Direction::Right); break;
        case 'D': hero->ReceiveAxisInput(Direction::Down); break;
        case 'L': hero->ReceiveAxisInput(Direction::Left); break;
        default: hero->ReceiveJumpInput(); break;
    }
}

}  // namespace pobbin
