#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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
    // Whether a write makes the folders on its way. The game's own files do; a path the player typed
    // does not, so a typing slip in it makes no new folders (the write fails, no_such_file_or_directory).
    enum class MissingFolders { Make, Refuse };
    // The same, saying why it failed (the system's error: no_space_on_device for a full disk, ...).
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::error_code& error,
                            MissingFolders folders = MissingFolders::Make);
    // Why a write failed, in words a player understands ("the disk is full").
    static std::string WriteFaultText(const std::error_code& error);
    // Larger than any file the game writes or ships; the callers that know better pass their own.
    static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;

    // What came of reading a file. Only a regular file is read (a pipe would wait for ever, a
    // device could never end), and only up to a size, so no path can hang or exhaust the game.
    struct FileRead {
        enum class Fault { None, Missing, NoAccess, NotAFile, TooLarge, Failed };
        std::optional<std::string> bytes;
        Fault fault = Fault::None;
        std::string reason;  // for a message after the file's name, e.g. "the file is missing"
    };
    static FileRead Read(const std::filesystem::path& path, std::size_t maxBytes = MAX_FILE_BYTES);
    // The whole file, or nothing when it does not exist or cannot be read (see Read).
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::size_t maxBytes = MAX_FILE_BYTES);
    // Removes what writes killed midway left beside `path` ("<name>.tmp.<pid>" of a process that is
    // gone); returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);
    // The same for every file in `folder` and in the folders directly inside it (replays/, ...).
    static int RemoveStaleTemporariesIn(const std::filesystem::path& folder);
    // Removes the folders "<prefix><pid>-..." in `parent` that a process now gone made for itself
    // (scratch and test folders of a run that was killed); returns how many.
    static int RemoveStaleFolders(const std::filesystem::path& parent, const std::string& prefix);
    // "<prefix><pid>-XXXXXX" made anew in `parent` (empty when it cannot be made), for RemoveStaleFolders.
    static std::filesystem::path MakeOwnFolder(const std::filesystem::path& parent, const std::string& prefix);
};

}  // namespace pobbin
