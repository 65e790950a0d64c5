#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/INotificationService.hpp"
#include "platform/services/NotificationSchedule.hpp"

namespace pobbin {

// Local notifications on a desktop: scheduled into notifications.json (NotificationSchedule), posted
// to the desktop when due by `pobbin notifications deliver`. The notification that opened the game is
// given at start-up (`--from-notification ID`). The file is read once, at the first change, and
// written after each one. Every batch the game schedules starts by cancelling all, so entries that
// the deliver command took meanwhile are not brought back.
class LocalNotificationService : public INotificationService {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since 1970, UTC

    LocalNotificationService(std::filesystem::path folder, std::string openedFrom, Clock clock = {});

    void Initialize(bool cancelAll) override;
    void Schedule(const std::string& title, const std::string& text, double delaySeconds, const std::string& smallIcon,
                  const std::string& largeIcon, const std::string& customData) override;
    // Shown notifications belong to the desktop, which lets them expire on its own terms.
    void RemoveDisplayed() override {}
    void CancelAllScheduled() override;
    std::string OpenedFromNotification() const override { return openedFrom_; }

    std::filesystem::path path() const;

private:
    std::filesystem::path folder_;
    std::string openedFrom_;
    Clock clock_;
    NotificationSchedule schedule_;
    bool loaded_ = false;

    NotificationSchedule& Loaded();
};

}  // namespace pobbin
