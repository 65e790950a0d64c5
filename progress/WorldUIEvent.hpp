#pragma once

namespace pobbin {

// One menu notification waiting to be played in the stage selection; world 0 stands for the whole game.
struct WorldUIEvent {
    enum class NotificationType { Complete = 0, Unlock = 1, Result = 2 };

    int world = 0;
    NotificationType notification = NotificationType::Complete;

    WorldUIEvent() = default;
    WorldUIEvent(int world_, NotificationType notification_) : world(world_), notification(notification_) {}
    bool operator==(const WorldUIEvent&) const = default;
};

constexpr const char* NotificationTypeName(WorldUIEvent::NotificationType type) {
    switch (type) {
        case WorldUIEvent::NotificationType::Complete: return "Complete";
        case WorldUIEvent::NotificationType::Unlock: return "Unlock";
        case WorldUIEvent::NotificationType::Result: return "Result";
    }
    return "Complete";
}

}  // namespace pobbin
