#include "platform/FileAside.hpp"

#include <ctime>
#include <string>

namespace pobbin {

namespace fs = std::filesystem;

namespace {
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}
}  // namespace

fs::path FreeAsidePath(const fs::path& path) {
    fs::path base = path;
    base += ".unreadable-" + Timestamp();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

fs::path SetFileAside(const fs::path& path, std::error_code& ec) {
    fs::path aside = FreeAsidePath(path);
    fs::rename(path, aside, ec);
    return ec ? fs::path() : aside;
}

}  // namespace pobbin
