#include "platform/FileAside.hpp"

#include <string>

#include "platform/UtcTime.hpp"

namespace pobbin {

namespace fs = std::filesystem;

fs::path FreeAsidePath(const fs::path& path) {
    fs::path base = path;
    base += ".unreadable-" + UtcTime::Format(UtcTime::Now(), "%Y%m%d-%H%M%S");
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
