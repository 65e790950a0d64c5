/*
 * Delivers named events to their listeners and makes the event assets loadable by name. GetEvent
 * finds a name once the store has it, which Declare arranges. Registering and raising share one
 * list and a nesting count, so a response may change the list mid-raise.
 */
#include "core/GameEvent.hpp"

#include <algorithm>
#include <memory>

#include "platform/Component.hpp"

namespace pobbin {

void GameEvent::RegisterListener(IGameEventResponder* listener) { listeners_.emplace_back(listener); }

void GameEvent::UnregisterListener(IGameEventResponder* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l == listener; });
    if (it == listeners_.end()) return;
    // Erasing mid-raise would shift later entries: if the listener at 2 removed entry 0, it would
    // slide to 1 and be called twice.
    if (raising_ > 0)
        it->Reset();
    else
        listeners_.erase(it);
}

std::size_t GameEvent::listenerCount() const {
    return std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return bool(l); });
}

void GameEvent::Raise() {
    ++raising_;
    for (std::size_t i = listeners_.size(); i-- > 0;) {
        // Reads the list afresh each time: a response may register listeners and so move it.
        const Ref<IGameEventResponder>& entry = listeners_[i];
        if (IGameEventResponder* l = entry.Get())
            l->OnEventRaised();
        else if (entry.Dead())
            ReportDeadRef("a listener of the game event \"" + eventName + "\"");
    }
    // A raise nested in a response takes the count from 2 to 1 and leaves the sweep to the outer
    // one.
    if (--raising_ > 0) return;
    std::erase_if(listeners_, [](const auto& l) { return !l; });
}

GameEvent* GameEvent::GetEvent(std::string_view name) {
    if (!Resources::HasAsset(name)) return nullptr;
    return Resources::Load<GameEvent>(name).get();
}

void GameEvent::Declare(std::string name) {
    if (Resources::HasAsset(name)) return;
    // Copied first, because the call below moves name away.
    std::string eventName = name;
    Resources::RegisterAsset(std::move(name), [eventName] {
        auto e = std::make_shared<GameEvent>();
        e->eventName = eventName;
        return e;
    });
}

}  // namespace pobbin
