#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/IAnalyticsService.hpp"

namespace pobbin {

// Analytics that stay on the player's machine: every event becomes one JSON line,
//   {"time":"2026-12-24T05:00:00Z","event":"level_start","params":{"level_name":"Stage 1-1",...}}
// appended to analytics.jsonl in the data folder. Events are gathered during a frame and written once
// at its end (at once when no engine runs). The file is kept under MAX_FILE_BYTES: when a write would
// pass it, the file is renamed to the next free analytics.N.jsonl (1, 2, ...: the higher, the newer)
// and a new file starts. No rotated file is ever replaced, so the player's history keeps all its
// play: about 128 KiB for every few hundred stages played.
// A file with a line that is not an event is set aside and a new one started; one that cannot even
// be opened (no permission) is left alone and events are dropped for the run.
class LocalAnalyticsService : public IAnalyticsService {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since 1970, UTC

    explicit LocalAnalyticsService(std::filesystem::path folder, Clock clock = {});
    ~LocalAnalyticsService() override;

    // Asked before every event; while it answers false nothing is kept or written.
    void SetEnabledQuery(std::function<bool()> enabled) { enabled_ = std::move(enabled); }

    AnalyticsResult CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    // Writes the events gathered so far; false when the file could not be written (they are kept).
    bool Flush();

    std::filesystem::path path() const { return folder_ / FILE_NAME; }
    // The rotated files of `folder`, oldest first.
    static std::vector<std::filesystem::path> RotatedPaths(const std::filesystem::path& folder);
    // The whole history of `folder`, oldest first: the rotated files, then the current one.
    static std::vector<std::filesystem::path> HistoryPaths(const std::filesystem::path& folder);
    std::size_t pendingCount() const { return pending_.size(); }

    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ROTATED_PREFIX = "analytics.";  // analytics.N.jsonl
    static constexpr const char* ROTATED_SUFFIX = ".jsonl";
    static constexpr std::size_t MAX_FILE_BYTES = 128 * 1024;

    // "2026-12-24T05:00:00Z"
    static std::string IsoTime(std::int64_t secondsSince1970);
    static std::int64_t SystemNow();

private:
    void LoadOnce();
    void ScheduleFlush();
    bool Rotate();

    std::filesystem::path folder_;
    Clock clock_;
    std::function<bool()> enabled_;
    std::vector<std::string> pending_;
    std::string content_;  // the file as last written
    bool loaded_ = false;
    bool held_ = false;  // the file could not be opened: it is not written over
    const void* queuedOn_ = nullptr;  // the engine and frame of the flush asked for last
    long queuedFrame_ = -1;
    std::shared_ptr<LocalAnalyticsService*> self_;  // end-of-frame flushes reach the service only while it lives
};

}  // namespace pobbin
