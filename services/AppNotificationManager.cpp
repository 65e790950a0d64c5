/*
 * Turns the player's results into timed local notifications. A message is picked or filled in,
 * then PublishNotification translates it, converts its delay and hands it to the service with its
 * id as custom data. Start initialises the service before it schedules anything; while no service
 * is set, scheduling and cancelling do nothing.
 */
#include "services/AppNotificationManager.hpp"

#include "platform/services/INotificationService.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "services/AnalyticsDispatcher.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

namespace {
constexpr float SECONDS_PER_MINUTE = 60;

const AppNotificationManager::Message FIRST_COMEBACK{"1-24h", Translatable("Quest with Pobbin"), Translatable("Chill and beat some stages.")};
const AppNotificationManager::Message SECOND_COMEBACK{"1-48h", Translatable("Pobbin is chilling"), Translatable("Enjoy the music, relax and explore.")};

// The text must contain {0}: find would otherwise give npos and replace would throw
// std::out_of_range. With 7, "the {0} stages" becomes "the 7 stages".
std::string Fill(const std::string& text, int value) {
    std::string out = text;
    out.replace(out.find("{0}"), 3, std::to_string(value));
    return out;
}
}  // namespace

void AppNotificationManager::Awake() { Instance = this; }

void AppNotificationManager::Start() {
    if (!service) return;
    service->Initialize(true);
    ScheduleComebackMessages();
    AnalyticsDispatcher::DispatchAnalyticsEvent("returning_user", service->OpenedFromNotification());
}

void AppNotificationManager::ScheduleComebackMessages() {
    PublishNotification(FIRST_COMEBACK.title, FIRST_COMEBACK.text, firstPushTime, FIRST_COMEBACK.id);
    PublishNotification(SECOND_COMEBACK.title, SECOND_COMEBACK.text, secondPushTime, SECOND_COMEBACK.id);
}

void AppNotificationManager::ScheduleProgressPush() {
    // This drops the pending comeback messages too, so they are scheduled again below, their
    // delays counted anew from this moment.
    CancelNotifications();
    const ResultsReport report = SaveSystem::GetReport();
    ScheduleComebackMessages();
    const Message message = ChooseProgressMessage(report, StaticDataManager::worldsRanks());
    PublishNotification(message.title, message.text, progressPush, message.id);
}

void AppNotificationManager::PublishNotification(const std::string& title, const std::string& text,
                                                 float timeDelayFromNow, const std::string& customData) {
    if (!service) return;
    // Said in the player's language at the time it is scheduled; the numbers in it stay as filled in.
    const Translations* language = Engine::HasCurrent() ? &Engine::Current().translations() : nullptr;
    const auto shown = [language](const std::string& s) { return language ? language->TranslateText(s) : s; };
    // The delay arrives in minutes and leaves in seconds: a firstPushTime of 2 goes out as 120.
    service->Schedule(shown(title), shown(text), timeDelayFromNow * SECONDS_PER_MINUTE, "", "", customData);
}

void AppNotificationManager::CancelNotifications() {
    if (!service) return;
    service->RemoveDisplayed();
    service->CancelAllScheduled();
}

// The first match wins, so the order matters: results with both the gold and the ranked flag set
// get the gold message.
AppNotificationManager::Message AppNotificationManager::ChooseProgressMessage(const ResultsReport& report,
                                                                              const std::map<int, Rank>& worldRanks) {
    if (report.AllStages1to6Gold) return {"1-30h", Translatable("Pobbin is chilling"), Translatable("Enjoy the music and rate the app.")};
    if (report.AllStages1to6Ranked)
        return {"2-30h", Translatable("Enjoy the music"),
                Fill(Translatable("Support Pobbin to beat {0} stages to get GOLD DISC."), report.TotalStagesNotGold)};
    if (report.AllPlayed)
        return {"3-30h", Translatable("Join Pobbin"), Fill(Translatable("Hi, there are {0} stages to get a DISC."), report.TotalStagesWithoutRank)};
    // Names the lowest world without a rank: with world 1 ranked and worlds 2 and 3 at None, the
    // text asks for World 2.
    for (const auto& [world, rank] : worldRanks)
        if (rank == Rank::None) return {"4-30h", "Merrowind", Fill(Translatable("How about to beat the World {0}?"), world)};
    // Reached when no listed world is at Rank::None, which includes an empty map.
    return {"5-30h", Translatable("Join Pobbin and hop"), Fill(Translatable("How about to beat the {0} stages?"), report.TotalStagesWithoutRank)};
}

}  // namespace pobbin
