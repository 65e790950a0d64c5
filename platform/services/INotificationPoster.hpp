#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace pobbin {

// Puts due notifications on the desktop, and hears which one the player opened.
class INotificationPoster {
public:
    virtual ~INotificationPoster() = default;
    // False (with error) when the desktop has no notification service.
    virtual bool Connect(std::string& error) = 0;
    // `id` is the game's own message id, handed back by WaitForOpened.
    virtual bool Post(const std::string& id, const std::string& title, const std::string& text, std::string& error) = 0;
    // Waits at most `seconds` until every posted notification was opened or closed; calls onOpened
    // with the id of each one the player opened.
    virtual void WaitForOpened(double seconds, const std::function<void(const std::string& id)>& onOpened) = 0;
};

}  // namespace pobbin
