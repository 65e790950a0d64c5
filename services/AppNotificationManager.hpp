#pragma once
#include <map>
#include <string>

#include "core/Rank.hpp"
#include "platform/Component.hpp"
#include "progress/ResultsReport.hpp"

namespace pobbin {

class INotificationService;

// Schedules the local notifications that invite the player back: the two comeback messages at every
// start, and one message chosen from the player's results when the progress push is asked for. At
// start-up it also reports a return through one of them.
class AppNotificationManager : public Component {
public:
    struct Message {
        std::string id;
        std::string title;
        std::string text;
    };

    static inline Ref<AppNotificationManager> Instance;

    float firstPushTime = 2;   // minutes
    float secondPushTime = 4;  // minutes
    float progressPush = 3;    // minutes
    INotificationService* service = nullptr;  // wired by the builder; unset, nothing is scheduled

    void Awake() override;
    void Start() override;

    void ScheduleComebackMessages();
    void ScheduleProgressPush();
    void PublishNotification(const std::string& title, const std::string& text, float timeDelayFromNow,
                             const std::string& customData);
    void CancelNotifications();

    // The progress message for these results; worldRanks walked in ascending world number.
    static Message ChooseProgressMessage(const ResultsReport& report, const std::map<int, Rank>& worldRanks);
};

}  // namespace pobbin
