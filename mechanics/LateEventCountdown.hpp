#pragma once
#include <optional>

#include "core/LateEventDispatcher.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

class IDispatchableEvent;
class IStartEvent;

// Makes the event on its own object act once the hero has come to rest, every `cooldown` turns after
// waiting `startingCount` turns. A refused action is tried again the next turn.
class LateEventCountdown : public LateEventDispatcher {
public:
    // Authored.
    int startingCount = 0;  // negative: the event also starts in its acted state
    int cooldown = 1;
    std::optional<Material> customMaterial;  // given to every mesh of the object and its children

    int count = 0;
    IDispatchableEvent* dispatchableEvent = nullptr;
    IStartEvent* startEvent = nullptr;

    void Start() override;
    void CallLateEvent() override;
};

}  // namespace pobbin
