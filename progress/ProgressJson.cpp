#include "progress/ProgressJson.hpp"

#include <nlohmann/json.hpp>

#include "progress/ProgressData.hpp"

namespace pobbin {

namespace {
using ordered = nlohmann::ordered_json;
using json = nlohmann::json;

ordered ToJson(const ProgressData& p) {
    ordered levels = ordered::array();
    for (const LevelData& s : p.levelsData)
        levels.push_back(ordered{{"world", s.world},
                                 {"level", s.level},
                                 {"rank", static_cast<int>(s.rank)},
                                 {"unlocked", s.unlocked},
                                 {"played", s.played}});
    ordered events = ordered::array();
    for (const WorldUIEvent& e : p.uiEvents)
        events.push_back(ordered{{"world", e.world}, {"notification", static_cast<int>(e.notification)}});
    ordered awards = ordered::array();
    for (const Award& a : p.awards) awards.push_back(ordered{{"info", Award::ReferenceId(a.info)}, {"acquired", a.acquired}});
    ordered root;
    root["levelsData"] = std::move(levels);
    root["worldsData"] = ordered{{"unlockedWorlds", p.worldsData.unlockedWorlds}};
    root["uiEvents"] = std::move(events);
    root["stats"] = ordered{{"jumps", p.stats.jumps}, {"restarts", p.stats.restarts}};
    root["allStagesPlayedAchieved"] = p.allStagesPlayedAchieved;
    root["allStagesRankedAchieved"] = p.allStagesRankedAchieved;
    root["allStagesGoldAchieved"] = p.allStagesGoldAchieved;
    root["hasDisplayedAllStagesPlayed"] = p.hasDisplayedAllStagesPlayed;
    root["hasDisplayedAllStagesRanked"] = p.hasDisplayedAllStagesRanked;
    root["hasDisplayedAllStagesGold"] = p.hasDisplayedAllStagesGold;
    root["checkStage91GoldBR"] = p.checkStage91GoldBR;
    root["stage91GoldBR"] = p.stage91GoldBR;
    root["awards"] = std::move(awards);
    root["ending"] = static_cast<int>(p.ending);
    root["endingPlayed"] = p.endingPlayed;
    root["unlockedSkins"] = p.unlockedSkins;
    root["currentSkin"] = p.currentSkin;
    return root;
}

// Reads values of one JSON object with their kinds checked; the first fault wins.
class Fields {
public:
    Fields(const json& object, std::string place, std::string& error)
        : object_(object), place_(std::move(place)), error_(error) {
        if (!object_.is_object()) Fail(place_.empty() ? "the text is not a JSON object" : "expected an object");
    }

    const json* Get(const char* key) {
        if (!error_.empty() || !object_.is_object()) return nullptr;
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Int(const char* key, std::int32_t& out, std::int32_t low = INT32_MIN, std::int32_t high = INT32_MAX) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_number_integer()) return Fail(key, "expected a whole number");
        const auto n = v->get<long long>();
        if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(high))
            return Fail(key, "out of range");
        if (n < low || n > high) return Fail(key, "out of range");
        out = static_cast<std::int32_t>(n);
    }
    template <class E>
    void Enum(const char* key, E& out, int high) {
        std::int32_t n = static_cast<std::int32_t>(out);
        Int(key, n, 0, high);
        out = static_cast<E>(n);
    }
    void Bool(const char* key, bool& out) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_boolean()) return Fail(key, "expected true or false");
        out = v->get<bool>();
    }
    void Text(const char* key, std::string& out) {
        const json* v = Get(key);
        if (!v) return;
        if (v->is_null()) return out.clear();  // a missing text; the load repairs what needs a value
        if (!v->is_string()) return Fail(key, "expected a string");
        out = v->get<std::string>();
    }
    // The list under the key, or null when it is absent or null (a missing list reads as empty).
    const json* List(const char* key, bool& present) {
        const json* v = Get(key);
        present = v != nullptr;
        if (!v || v->is_null()) return nullptr;
        if (!v->is_array()) {
            Fail(key, "expected a list");
            return nullptr;
        }
        return v;
    }
    std::string At(const char* key, std::size_t index) const {
        return Path(key) + "[" + std::to_string(index) + "]";
    }
    void Fail(const char* key, const char* fault) { Fail(Path(key) + ": " + fault); }
    void Fail(const std::string& fault) {
        if (error_.empty()) error_ = fault;
    }

private:
    std::string Path(const char* key) const { return place_.empty() ? key : place_ + "." + key; }

    const json& object_;
    std::string place_;
    std::string& error_;
};

template <class T, class ReadOne>
void ReadList(Fields& f, const char* key, std::vector<T>& out, std::string& error, ReadOne readOne) {
    bool present = false;
    const json* list = f.List(key, present);
    if (!present) return;
    std::vector<T> items;
    if (list) {
        items.reserve(list->size());
        for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
            T item{};
            readOne((*list)[i], f.At(key, i), item);
            items.push_back(item);
        }
    }
    out = std::move(items);
}

void ReadRecord(const json& doc, ProgressData& p, std::string& error) {
    Fields f(doc, "", error);
    ReadList(f, "levelsData", p.levelsData, error, [&](const json& v, const std::string& place, LevelData& s) {
        Fields e(v, place, error);
        e.Int("world", s.world);
        e.Int("level", s.level);
        e.Enum("rank", s.rank, 3);
        e.Bool("unlocked", s.unlocked);
        e.Bool("played", s.played);
    });
    if (const json* v = f.Get("worldsData")) {
        Fields e(*v, "worldsData", error);
        WorldData data;
        ReadList(e, "unlockedWorlds", data.unlockedWorlds, error, [&](const json& n, const std::string& place, std::int32_t& out) {
            if (!n.is_number_integer() || n.get<long long>() < INT32_MIN || n.get<long long>() > INT32_MAX)
                e.Fail(place + ": expected a whole number");
            else
                out = n.get<std::int32_t>();
        });
        p.worldsData = std::move(data);
    }
    ReadList(f, "uiEvents", p.uiEvents, error, [&](const json& v, const std::string& place, WorldUIEvent& ev) {
        Fields e(v, place, error);
        e.Int("world", ev.world);
        e.Enum("notification", ev.notification, 2);
    });
    if (const json* v = f.Get("stats")) {
        Fields e(*v, "stats", error);
        PlayerStats stats;
        e.Int("jumps", stats.jumps);
        e.Int("restarts", stats.restarts);
        p.stats = stats;
    }
    f.Bool("allStagesPlayedAchieved", p.allStagesPlayedAchieved);
    f.Bool("allStagesRankedAchieved", p.allStagesRankedAchieved);
    f.Bool("allStagesGoldAchieved", p.allStagesGoldAchieved);
    f.Bool("hasDisplayedAllStagesPlayed", p.hasDisplayedAllStagesPlayed);
    f.Bool("hasDisplayedAllStagesRanked", p.hasDisplayedAllStagesRanked);
    f.Bool("hasDisplayedAllStagesGold", p.hasDisplayedAllStagesGold);
    f.Bool("checkStage91GoldBR", p.checkStage91GoldBR);
    f.Bool("stage91GoldBR", p.stage91GoldBR);
    // The award references cannot be resolved in a later run; only the flags come back.
    ReadList(f, "awards", p.awards, error, [&](const json& v, const std::string& place, Award& a) {
        Fields e(v, place, error);
        e.Bool("acquired", a.acquired);
    });
    f.Enum("ending", p.ending, 3);
    f.Bool("endingPlayed", p.endingPlayed);
    ReadList(f, "unlockedSkins", p.unlockedSkins, error, [&](const json& v, const std::string& place, std::string& id) {
        if (v.is_string())
            id = v.get<std::string>();
        else
            f.Fail(place + ": expected a string");
    });
    f.Text("currentSkin", p.currentSkin);
}
}  // namespace

void ProgressJson::WriteInto(const ProgressData& progress, std::string& out) {
    // An invalid UTF-8 skin id must not stop the save; it is written with replacement characters.
    out = ToJson(progress).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ProgressJson::Write(const ProgressData& progress) {
    std::string out;
    WriteInto(progress, out);
    return out;
}

bool ProgressJson::Read(std::string_view text, ProgressData& into, std::string& error) {
    error.clear();
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        error = std::string("the text is not JSON (") + e.what() + ")";
        return false;
    }
    ProgressData read = into;
    ReadRecord(doc, read, error);
    if (!error.empty()) return false;
    into = std::move(read);
    return true;
}

bool ProgressJson::HasStageList(std::string_view text) {
    json doc = json::parse(text, nullptr, false);
    return doc.is_object() && doc.contains("levelsData");
}

}  // namespace pobbin
