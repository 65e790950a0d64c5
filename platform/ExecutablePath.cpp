/*
 * Resolves the running program's path from the /proc/self/exe link on Linux; a failed lookup or
 * another platform gives an empty path.
 */
#include "platform/ExecutablePath.hpp"

#include <system_error>

namespace pobbin {

std::filesystem::path ExecutablePath() {
#if defined(__linux__)
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe;
#endif
    return {};
}

}  // namespace pobbin
