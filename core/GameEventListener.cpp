#include "core/GameEventListener.hpp"

#include "core/GameEvent.hpp"

namespace pobbin {

void GameEventListener::OnEnable() {
    if (gameEvent) gameEvent->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (gameEvent) gameEvent->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() {
    // Copy: a response may change the list it belongs to.
    auto callbacks = response;
    for (auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace pobbin
