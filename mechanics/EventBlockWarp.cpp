#include "mechanics/EventBlockWarp.hpp"

#include "core/IMoveRules.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "mechanics/BlockLooks.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

void EventBlockWarp::Start() { gameObject().name += " (Warp)"; }

// Where the hero comes out: where the stage's rules sent it, or, in a scene without them, the pair
// unless the hero has just arrived by it. None when the hero stays.
SceneObject* EventBlockWarp::Exit(const UnitMovement& unit) const {
    if (IMoveRules* rules = unit.Rules()) return rules->WarpExit();
    EventBlockWarp* other = pair.Get();
    return other && !used ? &other->gameObject() : nullptr;
}

void EventBlockWarp::OnEnterEvent(UnitMovement& unit) {
    SceneObject* exit = Exit(unit);
    if (!exit) {
        TurnSequencer::EndSequence(this);
        return;
    }
    sounds.Play(gameObject(), warpSFX);
    unit.WarpIntoPosition(exit->transform().position());
    // Kept in step for the scenes that decide warps themselves, and for what undo puts back.
    if (auto* other = exit->GetComponent<EventBlockWarp>()) other->ReceiveUnit();
}

void EventBlockWarp::OnExitEvent(UnitMovement& /*unit*/) { used = false; }

// Called on the arrival block. Its own pair link leads back to the sender, which is marked only if
// the two link to each other.
void EventBlockWarp::ReceiveUnit() {
    if (EventBlockWarp* other = pair.Get()) other->used = true;
    used = true;
}

void EventBlockWarp::SetWarpGroup(WarpGroup warpGroup) {
    if (groupBlue) groupBlue->SetActive(warpGroup == WarpGroup::Blue);
    if (groupRed) groupRed->SetActive(warpGroup == WarpGroup::Red);
    if (groupGreen) groupGreen->SetActive(warpGroup == WarpGroup::Green);
}

void EventBlockWarp::BuildGroupLooks() {
    auto look = [this](const char* name, Color color) {
        SpriteRenderer* r = BlockLooks::AddTopIcon(gameObject(), "warp", color);
        r->gameObject().name = name;
        return &r->gameObject();
    };
    // Looks already assigned are kept, so a second call adds nothing.
    if (!groupBlue) groupBlue = look("Blue", BlockLooks::WARP_BLUE);
    if (!groupRed) groupRed = look("Red", BlockLooks::WARP_RED);
    if (!groupGreen) groupGreen = look("Green", BlockLooks::WARP_GREEN);
}

}  // namespace pobbin
