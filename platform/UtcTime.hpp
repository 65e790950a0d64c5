#pragma once
#include <cstdint>
#include <string>

namespace pobbin {

// The wall clock in whole seconds since 1970 (UTC), and such a time written out in UTC.
class UtcTime {
public:
    static std::int64_t Now();
    // strftime's format, e.g. "%Y-%m-%dT%H:%M:%SZ".
    static std::string Format(std::int64_t secondsSince1970, const char* format);
};

}  // namespace pobbin
