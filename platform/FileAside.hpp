#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace pobbin {

// A free name beside a file that cannot be read: NAME.unreadable-YYYYmmdd-HHMMSS, with -2, -3, ...
// when that is taken. Keeping the file there lets a player (or we) look at it later.
std::filesystem::path FreeAsidePath(const std::filesystem::path& path);

// Moves the file to FreeAsidePath; the new path, or empty (with ec set) when it could not be moved.
std::filesystem::path SetFileAside(const std::filesystem::path& path, std::error_code& ec);

// How a file the game keeps in the data folder names itself in the log, and what follows when it
// cannot be used: {"the notification file", "no notification is scheduled until it can be read",
// "the schedule starts empty"}.
struct KeptFileWords {
    std::string what;
    std::string whileHeld;
    std::string afterAside;
};
enum class KeptFileLoad { Read, Missing, Held, SetAside };
// Reads a kept file through `parse` (which names the fault when it refuses the bytes). One that
// cannot even be opened is Held: nothing is known of it, so it must be neither moved nor written
// over. One that cannot be read is set aside, so a new one can start. Both are logged under `category`.
KeptFileLoad LoadKeptFile(const std::filesystem::path& file, std::size_t maxBytes, const char* category,
                          const KeptFileWords& words, const std::function<bool(const std::string& bytes, std::string& fault)>& parse);

}  // namespace pobbin
