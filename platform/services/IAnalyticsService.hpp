#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pobbin {

// One parameter of an analytics event: a key with a text or 32-bit whole-number value.
struct AnalyticsParameter {
    std::string key;
    std::variant<std::string, std::int32_t> value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// What the service answers to an event; only Ok means it took the event.
enum class AnalyticsResult { Ok = 0, Refused = 1, Disabled = 2, Failed = 3 };

// Where named custom events go. The game never knows which service is behind it.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual AnalyticsResult CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace pobbin
