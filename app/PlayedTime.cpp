/*
 * Adds up the play history of the files HistoryPaths lists, in its order, and passes over a file
 * that cannot be read.
 */
#include "app/PlayedTime.hpp"

#include "app/PlayHistory.hpp"
#include "platform/Storage.hpp"
#include "platform/services/LocalAnalyticsService.hpp"

namespace pobbin {

std::int64_t PlayedSeconds() {
    PlayHistory history;
    for (const auto& file : LocalAnalyticsService::HistoryPaths(Storage::DataFolder()))
        if (const Storage::FileRead read = Storage::Read(file); read.bytes) history.Read(*read.bytes);
    return history.Totals().seconds;
}

}  // namespace pobbin
