#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pobbin {

// The local notifications waiting to be shown, kept in notifications.json in the data folder:
//   {"notifications":[{"id":"1-24h","title":"...","text":"...","due":1766556120}, ...]}
// ("due" in seconds since 1970, UTC). One entry per id: scheduling an id again replaces it.
// A file that cannot be read is set aside and the schedule starts empty; one that cannot even be
// opened (no permission) is left alone and not written over (Save refuses).
class NotificationSchedule {
public:
    struct Entry {
        std::string id;
        std::string title;
        std::string text;
        std::int64_t due = 0;
    };

    explicit NotificationSchedule(std::filesystem::path file) : file_(std::move(file)) {}

    void Load();
    bool Save() const;

    void Put(Entry entry);
    void Clear() { entries_.clear(); }
    // Removes the entries due at `now` (or earlier) and returns them, earliest first.
    std::vector<Entry> TakeDue(std::int64_t now);
    const std::vector<Entry>& entries() const { return entries_; }
    const std::filesystem::path& file() const { return file_; }

    static constexpr const char* FILE_NAME = "notifications.json";

private:
    std::filesystem::path file_;
    std::vector<Entry> entries_;
    bool held_ = false;  // the file could not be opened: it is not written over
};

}  // namespace pobbin
