/*
 * Thin wrappers over the C library's clock and calendar calls.
 */
#include "platform/UtcTime.hpp"

#include <ctime>

namespace pobbin {

std::int64_t UtcTime::Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string UtcTime::Format(std::int64_t secondsSince1970, const char* format) {
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[64];
    // strftime returns 0 when the text does not fit in the buffer, so the result is then empty.
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &utc);
    return std::string(buffer, n);
}

}  // namespace pobbin
