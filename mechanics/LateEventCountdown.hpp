#pragma once
#include <optional>

#include "core/LateEventDispatcher.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

class IDispatchableEvent;
class IMoveRules;
class IStartEvent;

// Makes the event on its own object act once the hero has come to rest, every `cooldown` turns after
// waiting `startingCount` turns. A refused action is tried again the next turn.
class LateEventCountdown : public LateEventDispatcher {
public:
    // Authored.
    int startingCount = 0;  // negative: the event also starts in its acted state
    int cooldown = 1;
    std::optional<Material> customMaterial;  // given to every mesh of the object and its children

    // Wiring: the stage's rules, which say when the piece numbered `piece` acts; none, and the
    // countdown counts for itself.
    IMoveRules* rules = nullptr;
    int piece = -1;

    int count = 0;
    IDispatchableEvent* dispatchableEvent = nullptr;
    IStartEvent* startEvent = nullptr;

    void Start() override;
    void CallLateEvent() override;

private:
    bool Acts() const;
};

}  // namespace pobbin
