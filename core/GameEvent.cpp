#include "core/GameEvent.hpp"

#include <algorithm>
#include <memory>

#include "core/GameEventListener.hpp"

namespace pobbin {

void GameEvent::RegisterListener(GameEventListener* listener) { listeners_.push_back(listener); }

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

void GameEvent::Raise() {
    // A backwards walk over indices fixed at the start: a listener that leaves during the raise does
    // not make anyone skip or run twice; one that joins waits for the next raise.
    std::size_t n = listeners_.size();
    for (std::size_t i = n; i-- > 0;) {
        if (i >= listeners_.size()) continue;  // several left at once
        listeners_[i]->OnEventRaised();
    }
}

GameEvent* GameEvent::GetEvent(std::string_view name) {
    if (!Resources::HasAsset(name)) return nullptr;
    return Resources::Load<GameEvent>(name).get();
}

void GameEvent::Declare(std::string name) {
    if (Resources::HasAsset(name)) return;
    std::string eventName = name;
    Resources::RegisterAsset(std::move(name), [eventName] {
        auto e = std::make_shared<GameEvent>();
        e->eventName = eventName;
        return e;
    });
}

}  // namespace pobbin
