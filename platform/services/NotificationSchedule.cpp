/*
 * Keeps the waiting notifications in memory and moves them to and from a JSON file. Load fills the
 * list through Parse, Put and TakeDue change it in memory, and Save alone writes it out, so a
 * change lasts only once it is saved. Load also decides, through held_, whether Save may write at
 * all.
 */
#include "platform/services/NotificationSchedule.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/FileAside.hpp"
#include "platform/Storage.hpp"

namespace pobbin {

namespace fs = std::filesystem;

namespace {
constexpr const char* LOG_CATEGORY = "notifications";

bool IsText(const nlohmann::json& entry, const char* key) { return entry.contains(key) && entry[key].is_string(); }

// The entries of the file, or a fault naming what is wrong.
bool Parse(const std::string& bytes, std::vector<NotificationSchedule::Entry>& out, std::string& fault) {
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // tests.
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) return fault = "it is not JSON", false;
    if (!json.is_object() || !json.contains("notifications") || !json["notifications"].is_array())
        return fault = "it has no \"notifications\" list", false;
    for (const auto& e : json["notifications"]) {
        // Each contains test stands before the read of its key: indexing a missing key of a const
        // object is undefined behaviour.
        if (!e.is_object() || !IsText(e, "id") || !IsText(e, "title") || !IsText(e, "text") || !e.contains("due") ||
            !e["due"].is_number_integer())
            return fault = "an entry lacks its id, title, text or due time", false;
        out.push_back({e["id"], e["title"], e["text"], e["due"].get<std::int64_t>()});
    }
    return true;
}
}  // namespace

void NotificationSchedule::Load() {
    entries_.clear();
    static const KeptFileWords WORDS{"the notification file", "no notification is scheduled until it can be read",
                                     "the schedule starts empty"};
    const KeptFileLoad load = LoadKeptFile(file_, Storage::MAX_FILE_BYTES, LOG_CATEGORY, WORDS, [this](const std::string& bytes, std::string& fault) {
        return Parse(bytes, entries_, fault);
    });
    held_ = load == KeptFileLoad::Held;
    // Parse may have added good entries before it met a bad one; a refused file must leave none of
    // them.
    if (load != KeptFileLoad::Read) entries_.clear();
}

bool NotificationSchedule::Save() const {
    if (held_) return false;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& e : entries_) list.push_back({{"id", e.id}, {"title", e.title}, {"text", e.text}, {"due", e.due}});
    nlohmann::ordered_json file = {{"notifications", list}};
    // The replace handler swaps invalid UTF-8 in a title or text for a replacement character; the
    // default would throw.
    return Storage::WriteAtomic(file_, file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void NotificationSchedule::Put(Entry entry) {
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == entry.id; });
    if (same != entries_.end())
        *same = std::move(entry);
    else
        entries_.push_back(std::move(entry));
}

std::vector<NotificationSchedule::Entry> NotificationSchedule::TakeDue(std::int64_t now) {
    std::vector<Entry> due;
    // Entries still waiting move to the front in their old order. With now = 100 and due times
    // 200, 100, 50, the 200 stays and the call returns 50, 100.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due > now; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(entries_.end()));
    entries_.erase(keep, entries_.end());
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    return due;
}

}  // namespace pobbin
