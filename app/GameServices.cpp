/*
 * Owns the analytics, notification, advert and rating services and makes them reachable by the
 * game through static pointers, a level report hook and a prefab. Building the object connects
 * nothing: Connect publishes the services and Disconnect withdraws them. The prefab's object
 * carries the components that use the services and passes level events on to the advert pacing.
 */
#include "app/GameServices.hpp"

#include "platform/Storage.hpp"

#include <functional>

#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "flow/GameManager.hpp"
#include "flow/GameManagerHooks.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneObject.hpp"
#include "services/AdManager.hpp"
#include "services/AdManagerEventListener.hpp"
#include "services/AnalyticsDispatcher.hpp"
#include "services/AnalyticsSwitch.hpp"
#include "services/AppNotificationManager.hpp"
#include "services/RatingPrompt.hpp"

namespace pobbin {

namespace {
// A negative count of steps or jumps means there is no result to report, so the event goes out
// without either number.
void ReportLevel(const std::string& eventName, const LevelReport& report) {
    if (report.steps >= 0 && report.jumps >= 0)
        AnalyticsDispatcher::DispatchLevelResult(eventName, report.levelName, report.stage, report.world,
                                                 static_cast<int>(report.rank), report.steps, report.jumps);
    else
        AnalyticsDispatcher::DispatchAnalyticsEvent(eventName, report.levelName, report.stage, report.world,
                                                    static_cast<int>(report.rank));
}
}  // namespace

GameServices::GameServices(Options options)
    : analytics_(options.dataFolder, options.clock),
      notifications_(options.dataFolder, options.fromNotification, options.clock),
      adverts_(analytics_),
      rating_(analytics_) {
    // What a run killed mid-write left (the save's, the analytics', a replay's, ...) is of no use now.
    Storage::RemoveStaleTemporariesIn(options.dataFolder);
    analytics_.SetEnabledQuery(AnalyticsSwitch::IsEnabled);
}

// The static pointers lead into this object, so they must be withdrawn before its members are
// destroyed.
GameServices::~GameServices() { Disconnect(); }

// Publishes the addresses of members, so the object must stay where it is while connected.
void GameServices::Connect() {
    AnalyticsDispatcher::service = &analytics_;
    RatingPrompt::service = &rating_;
    GameManagerHooks::reportLevel = ReportLevel;
    GameEvent::Declare(GameManager::LEVEL_LEFT_FOR_MENU);
    RegisterServicesPrefab();
    connected_ = true;
}

void GameServices::Disconnect() {
    // Makes a second call do nothing, such as the destructor's after an explicit Disconnect, and a
    // call without Connect too.
    if (!connected_) return;
    connected_ = false;
    // The pointers are cleared only while they still lead to this object, so services installed by
    // someone else since then stay in place.
    if (AnalyticsDispatcher::service == &analytics_) AnalyticsDispatcher::service = nullptr;
    if (RatingPrompt::service == &rating_) RatingPrompt::service = nullptr;
    GameManagerHooks::reportLevel = nullptr;
    // The template would make objects that reach services no longer there.
    Resources::RegisterPrefab(SERVICES_PREFAB, [](Transform*) -> SceneObject* { return nullptr; });
    analytics_.Flush();
}

// One object for the whole run: the pacing counts across stages only while it survives scene loads.
void GameServices::RegisterServicesPrefab() {
    // The function captures `this` and runs when the prefab is instantiated, not here, which is
    // why Disconnect has to replace it.
    Resources::RegisterPrefab(SERVICES_PREFAB, [this](Transform*) {
        SceneObject* object = SceneObject::Create(SERVICES_PREFAB);
        object->AddComponent<AdManager>()->service = &adverts_;
        // The listeners below keep this raw pointer. They are registered on the object that owns
        // the component.
        auto* pacing = object->AddComponent<AdManagerEventListener>();
        object->AddComponent<AppNotificationManager>()->service = &notifications_;
        GameEventListener::Listen(*object, "LevelStarted", [pacing] { pacing->OnLevelStarted(); });
        GameEventListener::Listen(*object, "LevelFinished", [pacing] { pacing->OnLevelFinishd(); });
        GameEventListener::Listen(*object, GameManager::LEVEL_LEFT_FOR_MENU, [pacing] { pacing->OnToMenuInvoked(); });
        Object::DontDestroyOnLoad(object);
        return object;
    });
}

}  // namespace pobbin
