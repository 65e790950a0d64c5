/*
 * Keeps scheduled notifications in a file-backed schedule that is loaded on first use and saved
 * after a change.
 */
#include "platform/services/LocalNotificationService.hpp"

#include <cmath>

#include "platform/UtcTime.hpp"

namespace pobbin {

// schedule_ is built from path(), which reads folder_, so folder_ must stay declared before it.
LocalNotificationService::LocalNotificationService(std::filesystem::path folder, std::string openedFrom, Clock clock)
    : folder_(std::move(folder)), openedFrom_(std::move(openedFrom)),
      clock_(clock ? std::move(clock) : Clock(UtcTime::Now)),
      schedule_(path()) {}

std::filesystem::path LocalNotificationService::path() const { return folder_ / NotificationSchedule::FILE_NAME; }

void LocalNotificationService::Initialize(bool cancelAll) {
    if (cancelAll) CancelAllScheduled();
}

void LocalNotificationService::Schedule(const std::string& title, const std::string& text, double delaySeconds,
                                        const std::string&, const std::string&, const std::string& customData) {
    NotificationSchedule& schedule = Loaded();
    const auto delay = static_cast<std::int64_t>(std::llround(std::max(0.0, delaySeconds)));
    // The custom data serves as the id, so scheduling the same data again replaces the earlier
    // entry. A negative delay counts as zero, and 2.5 seconds rounds to 3.
    schedule.Put({customData, title, text, clock_() + delay});
    schedule.Save();
}

void LocalNotificationService::CancelAllScheduled() {
    NotificationSchedule& schedule = Loaded();
    // An empty schedule needs no write.
    if (schedule.entries().empty()) return;
    schedule.Clear();
    schedule.Save();
}

NotificationSchedule& LocalNotificationService::Loaded() {
    if (!loaded_) schedule_.Load();
    loaded_ = true;
    return schedule_;
}

}  // namespace pobbin
