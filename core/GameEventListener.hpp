#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "core/IGameEventResponder.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;
class SceneObject;

// Binds a callback list to an event asset while the component is enabled.
class GameEventListener : public Component, public IGameEventResponder {
public:
    GameEvent* gameEvent = nullptr;
    std::vector<std::function<void()>> response;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised() override;

    // Runs `response` whenever the named event is raised, for as long as `object` lives and is active.
    static GameEventListener* Listen(SceneObject& object, std::string_view eventName, std::function<void()> response);
    // The same on an object of its own, "On <event>", that lives as long as the scene.
    static GameEventListener* Listen(std::string_view eventName, std::function<void()> response);
};

}  // namespace pobbin
