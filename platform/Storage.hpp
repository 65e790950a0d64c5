#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pobbin {

// The persistent data folder and safe file access inside it.
// The folder is, in order of precedence: SetDataFolder (from --data-dir), $POBBIN_DATA_DIR,
// $XDG_DATA_HOME/pobbin, ~/.local/share/pobbin.
class Storage {
public:
    static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);
    static void ResetDataFolder();  // back to the environment's choice

    // Writes the bytes to a temporary file beside the target, flushes it to disk and renames it over the
    // target, so a crash leaves either the old file or the new one. Returns false (and logs) on failure.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
};

}  // namespace pobbin
