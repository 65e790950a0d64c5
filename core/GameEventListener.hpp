#pragma once
#include <functional>
#include <vector>

#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;

// Binds a callback list to an event asset while the component is enabled.
class GameEventListener : public Component {
public:
    GameEvent* gameEvent = nullptr;
    std::vector<std::function<void()>> response;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised();
};

}  // namespace pobbin
