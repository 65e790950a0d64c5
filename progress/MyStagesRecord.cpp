/*
 * Keeps one best result per stage name in memory and moves the list to and from a JSON file. Load
 * parses the file into a scratch list and passes each entry through Record, so the rule that
 * judges a new result also settles a file with repeated names. Record changes memory only; the
 * caller has to call Save afterwards.
 */
#include "progress/MyStagesRecord.hpp"

#include <nlohmann/json.hpp>

#include "platform/FileAside.hpp"
#include "platform/Storage.hpp"

namespace pobbin {

namespace {
constexpr const char* LOG_CATEGORY = "my-stages";
constexpr std::size_t MAX_FILE_BYTES = 4u << 20;

// The value is taken as 64 bits before the range test, so one too large for int is refused, not
// cut: 4294967297 would otherwise become 1.
bool Whole(const nlohmann::json& e, const char* key, int high, int& out) {
    if (!e.contains(key) || !e[key].is_number_integer()) return false;
    const auto v = e[key].get<std::int64_t>();
    if (v < 0 || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// An empty or over-long text has already been put in out when this answers false, so use out only
// on true.
bool Text(const nlohmann::json& e, const char* key, std::string& out) {
    if (!e.contains(key) || !e[key].is_string()) return false;
    out = e[key].get<std::string>();
    return !out.empty() && out.size() <= 64;
}

bool Parse(const std::string& bytes, std::vector<MyStagesRecord::Best>& out, std::string& fault) {
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) return fault = "it is not JSON", false;
    if (!json.is_object() || !json.contains("stages") || !json["stages"].is_array())
        return fault = "it has no \"stages\" list", false;
    for (const auto& e : json["stages"]) {
        MyStagesRecord::Best b;
        int rank = 0;
        if (!e.is_object() || !Text(e, "name", b.name) || !Text(e, "hash", b.hash) || !Whole(e, "rank", 3, rank) ||
            !Whole(e, "steps", 1 << 30, b.steps) || !Whole(e, "jumps", 1 << 30, b.jumps))
            return fault = "a stage lacks its name, hash, medal, steps or jumps", false;
        b.rank = static_cast<Rank>(rank);
        out.push_back(std::move(b));
    }
    return true;
}

// The higher rank wins; on equal ranks the smaller sum does, so 9 steps and 1 jump (10) beat 8 and
// 3 (11). A tie beats nothing, and the earlier result stays.
bool Beats(const MyStagesRecord::Best& a, const MyStagesRecord::Best& b) {
    if (a.rank != b.rank) return a.rank > b.rank;
    return a.steps + a.jumps < b.steps + b.jumps;
}
}  // namespace

void MyStagesRecord::Load() {
    bests_.clear();
    static const KeptFileWords WORDS{"the medals of your own stages", "no medal of your stages is kept until it can be read",
                                     "the record starts afresh"};
    std::vector<Best> read;
    const KeptFileLoad load = LoadKeptFile(file_, MAX_FILE_BYTES, LOG_CATEGORY, WORDS,
                                           [&read](const std::string& bytes, std::string& fault) { return Parse(bytes, read, fault); });
    // While held, Save refuses, which keeps the file from being replaced by this empty list.
    held_ = load == KeptFileLoad::Held;
    if (load == KeptFileLoad::Read)
        for (const Best& b : read) Record(b);
}

bool MyStagesRecord::Save() const {
    if (held_) return false;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Best& b : bests_)
        list.push_back({{"name", b.name}, {"hash", b.hash}, {"rank", static_cast<int>(b.rank)}, {"steps", b.steps}, {"jumps", b.jumps}});
    return Storage::WriteAtomic(file_, nlohmann::ordered_json{{"stages", list}}.dump(2) + "\n");
}

MyStagesRecord::Best MyStagesRecord::Record(const Best& result) {
    for (Best& b : bests_) {
        if (b.name != result.name) continue;
        if (b.hash != result.hash || Beats(result, b)) b = result;  // a changed stage starts again
        return b;
    }
    bests_.push_back(result);
    return result;
}

// An entry under an older hash stays in the list until Record replaces it, but it is not found
// here.
std::optional<MyStagesRecord::Best> MyStagesRecord::Find(const std::string& name, const std::string& hash) const {
    for (const Best& b : bests_)
        if (b.name == name && b.hash == hash) return b;
    return std::nullopt;
}

}  // namespace pobbin
