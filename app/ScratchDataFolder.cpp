#include "app/ScratchDataFolder.hpp"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "platform/Storage.hpp"

namespace pobbin {

ScratchDataFolder::ScratchDataFolder() : previous_(Storage::DataFolder()) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // Scratch folders of watching runs that were killed are removed before this one is made.
    Storage::RemoveStaleFolders(temp, FOLDER_PREFIX);
    folder_ = Storage::MakeOwnFolder(temp, FOLDER_PREFIX);
    if (folder_.empty()) return;
    Storage::SetDataFolder(folder_);
}

ScratchDataFolder::~ScratchDataFolder() {
    if (!made()) return;
    Storage::SetDataFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace pobbin
