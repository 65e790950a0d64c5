/*
 * Points the data folder at a new temporary one and back again.
 */
#include "app/ScratchDataFolder.hpp"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "platform/Storage.hpp"

namespace pobbin {

ScratchDataFolder::ScratchDataFolder() : previous_(Storage::DataFolder()) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "pobbin-scratch-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real name; on failure
    // folder_ stays empty.
    if (ec || !::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    Storage::SetDataFolder(folder_);
}

ScratchDataFolder::~ScratchDataFolder() {
    if (!made()) return;
    Storage::SetDataFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace pobbin
