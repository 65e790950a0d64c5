#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "progress/WorldUIEvent.hpp"

namespace pobbin {

class LockScreen;
class StageSelection;

// Plays the queued menu notifications on the stage selection: completions, then unlocks, then the
// game's result, each leaving the queue once the player has tapped through it. The queue is the
// progress record's own list, so what was not yet played survives a restart.
class WorldUIEventListener : public Component {
public:
    // Authored.
    Ref<SceneObject> cutscenePanel;
    LockScreen* lockScreen = nullptr;

    static void AddEvent(int world, WorldUIEvent::NotificationType type);
    static bool WorldHasEvent(int world, WorldUIEvent::NotificationType type);
    static bool HasNotificationOfType(WorldUIEvent::NotificationType type);
    static std::vector<WorldUIEvent>& GetUIEvents();

    // Called by the page each time it starts.
    void Init();
    void OnDisable() override;

    // A tap: a finger down, the primary mouse button, or (for keyboard and pad players) the confirm
    // keys and the jump binding, or the back key and the pad's right button, which close a notice.
    static bool TapThisFrame();
    // While a notice waits the back key closes it, so the menu must not also take it to leave the page.
    bool TakesBackKey() const { return holding_; }

private:
    Routine MainLoop();
    Routine Completion(WorldUIEvent e);
    Routine Unlock(WorldUIEvent e);
    Routine ShowAchivementResult(WorldUIEvent e);
    static void Remove(const WorldUIEvent& e);
    void Hold(bool held, bool refocus = true);
    static std::vector<WorldUIEvent> Queued(WorldUIEvent::NotificationType type);

    StageSelection* stageSelection_ = nullptr;
    bool holding_ = false;
};

}  // namespace pobbin
