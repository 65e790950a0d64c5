/*
 * Connects a component's callbacks to a game event, registering on enable and unregistering on
 * disable. Listen builds such a component from an event name and one callback.
 */
#include "core/GameEventListener.hpp"

#include <string>

#include "core/GameEvent.hpp"
#include "platform/SceneObject.hpp"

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
    // Empty entries are skipped, as calling an empty std::function throws.
    for (auto& callback : callbacks)
        if (callback) callback();
}

GameEventListener* GameEventListener::Listen(SceneObject& object, std::string_view eventName, std::function<void()> response) {
    auto* listener = object.AddComponent<GameEventListener>();
    // Null for an undeclared name; OnEnable and OnDisable then do nothing.
    listener->gameEvent = GameEvent::GetEvent(eventName);
    listener->response.push_back(std::move(response));
    return listener;
}

GameEventListener* GameEventListener::Listen(std::string_view eventName, std::function<void()> response) {
    return Listen(*SceneObject::Create("On " + std::string(eventName)), eventName, std::move(response));
}

}  // namespace pobbin
