#include "mechanics/EventBlockWarp.hpp"

#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "mechanics/BlockLooks.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

void EventBlockWarp::Start() { gameObject().name += " (Warp)"; }

void EventBlockWarp::OnEnterEvent(UnitMovement& unit) {
    EventBlockWarp* other = pair.Get();
    if (!other || used) {
        TurnSequencer::EndSequence(this);
        return;
    }
    sounds.Play(gameObject(), warpSFX);
    unit.WarpIntoPosition(other->transform().position());
    other->ReceiveUnit();
}

void EventBlockWarp::OnExitEvent(UnitMovement& /*unit*/) { used = false; }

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
    if (!groupBlue) groupBlue = look("Blue", BlockLooks::WARP_BLUE);
    if (!groupRed) groupRed = look("Red", BlockLooks::WARP_RED);
    if (!groupGreen) groupGreen = look("Green", BlockLooks::WARP_GREEN);
}

}  // namespace pobbin
