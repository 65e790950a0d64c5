#include "app/PlayedTime.hpp"

#include "app/PlayHistory.hpp"
#include "platform/Storage.hpp"
#include "platform/services/LocalAnalyticsService.hpp"

namespace pobbin {

std::int64_t PlayedSeconds() {
    PlayHistory history;
    for (const char* name : {LocalAnalyticsService::ROTATED_FILE_NAME, LocalAnalyticsService::FILE_NAME})
        if (const Storage::FileRead read = Storage::Read(Storage::DataFolder() / name); read.bytes) history.Read(*read.bytes);
    return history.Totals().seconds;
}

}  // namespace pobbin
