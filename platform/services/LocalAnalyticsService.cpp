/*
 * Records events as lines of JSON in a file, which is rewritten whole at each flush. CustomEvent
 * adds a line to pending_ and asks for a flush at the end of the frame, or flushes at once when no
 * engine exists. The first flush that has lines to write loads the existing file into content_,
 * which from then on mirrors the file; later ones append to that copy and write it out. When the
 * new lines would take the file past its cap, it is first renamed to the next free number.
 */
#include "platform/services/LocalAnalyticsService.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/Engine.hpp"
#include "platform/FileAside.hpp"
#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "platform/Time.hpp"
#include "platform/UtcTime.hpp"

namespace pobbin {

namespace fs = std::filesystem;

namespace {
constexpr const char* LOG_CATEGORY = "analytics";

// Parsing is told not to throw: bad JSON comes back as a discarded value, which is not an object
// and so fails the test.
bool IsEventLine(std::string_view line) {
    auto json = nlohmann::json::parse(line, nullptr, false);
    return json.is_object() && json.contains("event") && json["event"].is_string();
}

// The first line that is not an event, or empty when every line is one.
std::string FirstFault(const std::string& content) {
    std::size_t start = 0, number = 1;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // Flush ends every line with a newline, so text without one at the end is taken as an
        // incomplete write, even if it parses.
        if (end == std::string::npos) return "line " + std::to_string(number) + " is cut short";
        std::string_view line(content.data() + start, end - start);
        if (!IsEventLine(line)) return "line " + std::to_string(number) + " is not an event";
        start = end + 1;
        ++number;
    }
    return "";
}

// N of "analytics.N.jsonl", or 0 for any other name.
long RotatedNumber(const std::string& name) {
    const std::string prefix = LocalAnalyticsService::ROTATED_PREFIX, suffix = LocalAnalyticsService::ROTATED_SUFFIX;
    // The name must be longer than prefix and suffix together, which leaves at least one character
    // for digits[0] below.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits fit a 32-bit long, so stol cannot overflow. A leading zero is refused so that
    // "01" and "1" do not both count as number 1.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return 0;
    return std::stol(digits);
}
}  // namespace

std::vector<fs::path> LocalAnalyticsService::RotatedPaths(const fs::path& folder) {
    std::vector<std::pair<long, fs::path>> found;
    std::error_code ec;
    // Errors go to ec and end the loop, so a folder that does not exist gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (const long n = RotatedNumber(it->path().filename().string()); n > 0) found.emplace_back(n, it->path());
    // Sorted by number, oldest first; sorting by name would put 10 before 9. Rotate relies on the
    // last one being the highest.
    std::sort(found.begin(), found.end());
    std::vector<fs::path> paths;
    for (auto& [n, path] : found) paths.push_back(std::move(path));
    return paths;
}

// The current file comes last, keeping the events in order of age. It is listed whether or not it
// exists.
std::vector<fs::path> LocalAnalyticsService::HistoryPaths(const fs::path& folder) {
    std::vector<fs::path> paths = RotatedPaths(folder);
    paths.push_back(folder / FILE_NAME);
    return paths;
}

LocalAnalyticsService::LocalAnalyticsService(fs::path folder, Clock clock)
    : folder_(std::move(folder)), clock_(clock ? std::move(clock) : Clock(SystemNow)),
      self_(std::make_shared<LocalAnalyticsService*>(this)) {}

// Clearing the shared pointer first turns flushes still queued on an engine into no-ops; the lines
// they would have written go out in the Flush here.
LocalAnalyticsService::~LocalAnalyticsService() {
    *self_ = nullptr;
    Flush();
}

std::int64_t LocalAnalyticsService::SystemNow() { return UtcTime::Now(); }

std::string LocalAnalyticsService::IsoTime(std::int64_t seconds) { return UtcTime::Format(seconds, "%Y-%m-%dT%H:%M:%SZ"); }

AnalyticsResult LocalAnalyticsService::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // With no enabled_ function set, events are accepted.
    if (enabled_ && !enabled_()) return AnalyticsResult::Disabled;
    nlohmann::ordered_json line;
    line["time"] = IsoTime(clock_());
    line["event"] = name;
    // This reference points into line, so no key may be added to line after it: an ordered_json
    // object keeps its entries in a vector that can move.
    nlohmann::ordered_json& params = line["params"] = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.key] = v; }, p.value);
    // Without indentation, and with newlines in texts escaped, an event takes exactly one line.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    ScheduleFlush();
    // Ok means the event was queued; a write that fails later is not reported to the caller.
    return AnalyticsResult::Ok;
}

void LocalAnalyticsService::ScheduleFlush() {
    if (!Engine::HasCurrent()) {
        Flush();
        return;
    }
    // One flush a frame; an engine that went away before its frame ended took the request with it.
    Engine& engine = Engine::Current();
    // The engine is compared as well as the frame, since a new engine may reach the same frame
    // number with no flush queued on it.
    if (queuedOn_ == &engine && queuedFrame_ == Time::frameCount) return;
    queuedOn_ = &engine;
    queuedFrame_ = Time::frameCount;
    // The callback holds its own share of self_, so it can still look at the pointer after the
    // service is gone and find it null.
    engine.QueueEndOfFrame([self = self_] {
        if (LocalAnalyticsService* service = *self) service->Flush();
    });
}

void LocalAnalyticsService::LoadOnce() {
    if (loaded_) return;
    // Set before reading, so the file is tried once per service, whatever the outcome.
    loaded_ = true;
    using Fault = Storage::FileRead::Fault;
    // Room for one frame's events past the cap, which a write may add to a file that was empty.
    Storage::FileRead read = Storage::Read(path(), 2 * MAX_FILE_BYTES);
    if (read.fault == Fault::Missing) return;
    if (read.fault == Fault::NoAccess || read.fault == Fault::Failed) {
        // Nothing is known about what it holds, so it is neither moved nor written over.
        held_ = true;
        Log::Error(LOG_CATEGORY, "the analytics file " + path().string() + ": " + read.reason +
                                     "; it is left as it is and no event is recorded until it can be read");
        return;
    }
    const std::string fault = read.bytes ? FirstFault(*read.bytes) : read.reason;
    if (fault.empty()) {
        content_ = std::move(*read.bytes);
        return;
    }
    std::error_code ec;
    fs::path aside = SetFileAside(path(), ec);
    if (aside.empty()) {
        Log::Error(LOG_CATEGORY, "the analytics file " + path().string() + " cannot be read (" + fault +
                                     ") nor moved aside (" + ec.message() + "); it is started afresh");
        return;
    }
    Log::Error(LOG_CATEGORY, "the analytics file " + path().string() + " cannot be read (" + fault +
                                 "); it was kept as " + aside.string() + " and a new one is started");
}

bool LocalAnalyticsService::Rotate() {
    // One rename moves the full file, whole, to a name no file has; the new file then starts with only
    // the new lines. A kill at any moment leaves every line in exactly one file.
    const std::vector<fs::path> rotated = RotatedPaths(folder_);
    // Counts on from the highest number and leaves gaps alone: files 1, 2 and 5 lead to 6, so the
    // order of numbers stays the order of age.
    const long next = rotated.empty() ? 1 : RotatedNumber(rotated.back().filename().string()) + 1;
    const fs::path to = folder_ / (std::string(ROTATED_PREFIX) + std::to_string(next) + ROTATED_SUFFIX);
    std::error_code ec;
    fs::rename(path(), to, ec);
    // A missing file counts as moved, since there is nothing to keep. On other errors content_
    // stays, still matching the file.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        Log::Error(LOG_CATEGORY, "cannot move " + path().string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    content_.clear();
    return true;
}

bool LocalAnalyticsService::Flush() {
    if (pending_.empty()) return true;
    LoadOnce();
    if (held_) {
        // The lines are dropped, since held_ stays set and they would otherwise pile up for the
        // rest of the run.
        pending_.clear();
        return false;
    }
    std::string added;
    for (const std::string& line : pending_) added.append(line).append("\n");
    // An empty file is not rotated, so a batch larger than the cap is still written. If rotating
    // fails, the lines stay in pending_ for the next flush.
    if (!content_.empty() && content_.size() + added.size() > MAX_FILE_BYTES && !Rotate()) return false;
    std::string next = content_ + added;
    if (!Storage::WriteAtomic(path(), next)) return false;
    // Both change only after the write succeeded; a failed write leaves the same lines to be tried
    // again, with none lost or doubled.
    content_ = std::move(next);
    pending_.clear();
    return true;
}

}  // namespace pobbin
