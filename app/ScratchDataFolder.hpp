#pragma once
#include <filesystem>

namespace pobbin {

// A fresh, empty data folder in place of the player's while it lives; removed with everything in it
// afterwards, and the data folder the process had before comes back. For play that must never reach
// the player's progress.
class ScratchDataFolder {
public:
    static constexpr const char* FOLDER_PREFIX = "pobbin-scratch-";

    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    // False when no folder could be made; the data folder is then unchanged.
    bool made() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

}  // namespace pobbin
