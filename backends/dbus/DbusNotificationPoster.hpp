#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/services/INotificationPoster.hpp"

namespace pobbin {

// Posts to the desktop's org.freedesktop.Notifications service on the session bus, each with an
// "Open" action. Needs the bus only while posting and waiting; GLib stays out of this header.
class DbusNotificationPoster : public INotificationPoster {
public:
    DbusNotificationPoster();
    ~DbusNotificationPoster() override;

    bool Connect(std::string& error) override;
    bool Post(const std::string& id, const std::string& title, const std::string& text, std::string& error) override;
    void WaitForOpened(double seconds, const std::function<void(const std::string& id)>& onOpened) override;

    struct Bus;  // the connection and its signal subscriptions

private:
    std::unique_ptr<Bus> bus_;
};

}  // namespace pobbin
