/*
 * Shows the object that matches the event's rank and hides the others; gold is simply hidden,
 * since a lowered rank cannot be gold.
 */
#include "flow/TutorialRankCheck.hpp"

#include "flow/GameEvent.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void TutorialRankCheck::OnRankLowered(const GameEvent& onRankLowered) {
    auto show = [](const Ref<SceneObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    show(Gold, false);
    show(Silver, onRankLowered.rank == Rank::Silver);
    show(Vinyl, onRankLowered.rank == Rank::Bronze);
    show(None, onRankLowered.rank == Rank::None);
}

}  // namespace pobbin
