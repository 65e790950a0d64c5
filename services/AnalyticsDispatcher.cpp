/*
 * Builds the parameter lists for named analytics events and hands them to the connected service.
 * The public dispatches differ only in the parameters they gather; all of them send through
 * SendEvent, which turns a missing service, a refusal or an exception into false.
 */
#include "services/AnalyticsDispatcher.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/Log.hpp"

namespace pobbin {

namespace {
// Empty text counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative character values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

namespace {
// The figures go out as text, unlike the integer flags of the return event; a levelName of "7" is
// sent as "Stage 7".
AnalyticsParameters StageParameters(const std::string& levelName, int levelIndex, int levelWorld, int rank) {
    return {{"level_name", "Stage " + levelName},
            {"level_index", std::to_string(levelIndex)},
            {"world_level", std::to_string(levelWorld)},
            {"level_rank", std::to_string(rank)}};
}
}  // namespace

bool AnalyticsDispatcher::DispatchAnalyticsEvent(const std::string& name, const std::string& levelName, int levelIndex,
                                                 int levelWorld, int rank) {
    return SendEvent(name, StageParameters(levelName, levelIndex, levelWorld, rank));
}

// Appends the two counts after the four shared parameters, so both stage events begin alike.
bool AnalyticsDispatcher::DispatchLevelResult(const std::string& name, const std::string& levelName, int levelIndex,
                                              int levelWorld, int rank, int steps, int jumps) {
    AnalyticsParameters parameters = StageParameters(levelName, levelIndex, levelWorld, rank);
    parameters.push_back({"level_steps", std::to_string(steps)});
    parameters.push_back({"level_jumps", std::to_string(jumps)});
    return SendEvent(name, parameters);
}

bool AnalyticsDispatcher::DispatchAnalyticsEvent(const std::string& name, const std::string& returingFactor) {
    if (IsBlank(returingFactor)) return false;
    // A plain substring test giving 1 or 0, so the two flags are independent: a factor containing
    // "2448" sets both.
    const auto contains = [&](const char* part) {
        return static_cast<std::int32_t>(returingFactor.find(part) != std::string::npos);
    };
    return SendEvent(name, {{"return_push_value", returingFactor},
                            {"return_push_24", contains("24")},
                            {"return_push_48", contains("48")}});
}

bool AnalyticsDispatcher::DispatchSkinIdEvent(const std::string& name, const std::string& skinId) {
    return SendEvent(name, {{"skin_id", skinId}});
}

// True only when the service answers Ok. Both handlers log and fall through to the final false, so
// an exception from the service does not reach the caller; the second catches whatever does not
// derive from std::exception.
bool AnalyticsDispatcher::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!service) return false;
    try {
        return service->CustomEvent(name, parameters) == AnalyticsResult::Ok;
    } catch (const std::exception& e) {
        Log::Warning("analytics", "the event " + name + " was not sent: " + e.what());
    } catch (...) {
        Log::Warning("analytics", "the event " + name + " was not sent");
    }
    return false;
}

}  // namespace pobbin
