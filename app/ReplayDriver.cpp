/*
 * Feeds the replay's moves to the hero from Update, at most one per call. Until there is a hero,
 * while a tutorial is open or while input is not taken, next_ stays put, so no move is lost.
 */
#include "app/ReplayDriver.hpp"

#include "core/UnitMovement.hpp"
#include "flow/GameManager.hpp"
#include "flow/ITutorial.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void ReplayDriver::Update() {
    if (done()) return;
    if (!hero_) {
        SceneObject* o = Object::FindWithTag("Player");
        hero_ = o ? o->GetComponent<UnitMovement>() : nullptr;
        if (!hero_) return;
        manager_ = Object::FindObjectOfType<GameManager>();
    }
    GameManager* gm = manager_.Get();
    // A stage that teaches something opens on its tutorial: its pages are turned as a player would.
    if (gm && gm->TutorialPagesShown()) {
        gm->tutorial->NextPage();
        return;
    }
    if (!GameManager::TakesInput(*hero_, gm)) return;
    // Advanced before the move is sent, so done() is already true in the update that plays the
    // last one.
    const char move = moves[next_++];
    if (done()) Log::Info("replay", "the replay's last move is played");
    switch (move) {
        case 'U': hero_->ReceiveAxisInput(Direction::Up); break;
        case 'R': hero_->ReceiveAxisInput(Direction::Right); break;
        case 'D': hero_->ReceiveAxisInput(Direction::Down); break;
        case 'L': hero_->ReceiveAxisInput(Direction::Left); break;
        // Every character other than U, R, D and L plays as a jump.
        default: hero_->ReceiveJumpInput(); break;
    }
}

}  // namespace pobbin
