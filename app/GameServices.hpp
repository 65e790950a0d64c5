#pragma once
#include <filesystem>
#include <string>

#include "platform/services/LocalAdvertisingService.hpp"
#include "platform/services/LocalAnalyticsService.hpp"
#include "platform/services/LocalNotificationService.hpp"
#include "platform/services/LocalRatingService.hpp"

namespace pobbin {

// The services the game reaches on a desktop, all local: analytics into the data folder, notifications
// scheduled there, adverts and the rating prompt recorded as analytics. Made once by main() (or a
// tool) and kept until the engine is gone; connecting makes the game's side use them.
class GameServices {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::string fromNotification;  // the id of the notification that opened the game
        LocalAnalyticsService::Clock clock;  // unset: the system clock
    };

    explicit GameServices(Options options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The analytics dispatcher, the game manager's stage reports, the rating prompt, and the run-wide
    // "Services" template (adverts with their pacing, the notification manager) that the start-up
    // scene makes.
    void Connect();
    void Disconnect();

    LocalAnalyticsService& analytics() { return analytics_; }
    LocalNotificationService& notifications() { return notifications_; }

    static constexpr const char* SERVICES_PREFAB = "Services";

private:
    void RegisterServicesPrefab();

    LocalAnalyticsService analytics_;
    LocalNotificationService notifications_;
    LocalAdvertisingService adverts_;
    LocalRatingService rating_;
    bool connected_ = false;
};

}  // namespace pobbin
