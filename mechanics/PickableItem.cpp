#include "mechanics/PickableItem.hpp"

#include <algorithm>

#include "core/GameEvent.hpp"
#include "platform/Collider.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"

namespace pobbin {

void PickableItem::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlaceEffect();
    sounds.Play(gameObject(), pickSFX);
    gameObject().SetActive(false);  // at once, so the item is never counted twice
    if (pickEvent.empty()) return;
    auto callbacks = pickEvent;  // a callback may change the list
    for (auto& callback : callbacks)
        if (callback) callback();
    if (OnPickEvent) OnPickEvent->Raise();
}

void PickableItem::PlaceEffect() {
    std::size_t index = static_cast<std::size_t>(std::clamp(pickCount, 0, 2));
    if (index >= particles.size()) {
        // A missing effect must not keep the item from being collected.
        Log::Warning("pickables", "'" + gameObject().name + "' has no collection effect for pick " +
                                      std::to_string(index) + "; collected without one");
        return;
    }
    SceneObject* effect = Object::Instantiate(particles[index]);
    if (effect) effect->transform().SetPosition(transform().position());
}

}  // namespace pobbin
