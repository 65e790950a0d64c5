#pragma once
#include <string>

namespace pobbin {

// The system's local notifications: scheduled with a delay, handed back by their custom data when the
// player opens the game from one.
class INotificationService {
public:
    virtual ~INotificationService() = default;
    // cancelAll drops every notification of the game scheduled or shown by an earlier run.
    virtual void Initialize(bool cancelAll) = 0;
    virtual void Schedule(const std::string& title, const std::string& text, double delaySeconds,
                          const std::string& smallIcon, const std::string& largeIcon, const std::string& customData) = 0;
    virtual void RemoveDisplayed() = 0;
    virtual void CancelAllScheduled() = 0;
    // The custom data of the notification that opened the game, or "" for a normal start.
    virtual std::string OpenedFromNotification() const = 0;
};

}  // namespace pobbin
