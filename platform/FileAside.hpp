#pragma once
#include <filesystem>
#include <system_error>

namespace pobbin {

// A free name beside a file that cannot be read: NAME.unreadable-YYYYmmdd-HHMMSS, with -2, -3, ...
// when that is taken. Keeping the file there lets a player (or we) look at it later.
std::filesystem::path FreeAsidePath(const std::filesystem::path& path);

// Moves the file to FreeAsidePath; the new path, or empty (with ec set) when it could not be moved.
std::filesystem::path SetFileAside(const std::filesystem::path& path, std::error_code& ec);

}  // namespace pobbin
