/*
 * Turns a progress record into compact JSON by appending straight to a string, and checks whether
 * a text has the stage list key. Write makes a fresh string and passes it to WriteInto, which
 * empties it, reserves room and lets WriteRecord append the fields through a chain of Writer
 * calls. The key names have to stay equal to those the reader compares against, since an unknown
 * key is skipped there without an error.
 */
#include "progress/ProgressJson.hpp"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "progress/ProgressData.hpp"

namespace pobbin {

namespace {
using json = nlohmann::json;

// The text is written by hand rather than through a document tree: a save happens after every change,
// and the bytes are the same as nlohmann's compact dump of the record (the tests hold the two together).
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    Writer& Raw(std::string_view text) {
        out_.append(text);
        return *this;
    }
    // The key is not escaped, so it must hold no quotes, backslashes or control characters.
    Writer& Key(std::string_view key) {
        out_.push_back('"');
        out_.append(key);
        out_.append("\":");
        return *this;
    }
    Writer& Int(std::int64_t value) {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
        // cannot run out of room and ec needs no check. No terminator is written; end marks the
        // length.
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, end);
        return *this;
    }
    Writer& Bool(bool value) { return Raw(value ? "true" : "false"); }
    Writer& Text(const std::string& value) {
        const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
        });
        if (plain) {
            out_.push_back('"');
            out_.append(value);
            // The replace handler matters: by default dump throws on invalid UTF-8, which would
            // break off the save halfway through the record.
            out_.push_back('"');
        } else {
            // Escapes and UTF-8 are rare in a record; nlohmann writes those, invalid bytes replaced.
            out_.append(json(value).dump(-1, ' ', false, json::error_handler_t::replace));
        }
        return *this;
    }
    Writer& Comma() { return Raw(","); }

private:
    std::string& out_;
};

// Appends without clearing. Commas are placed by hand: a closing piece such as "]," carries the
// comma for the next key, so a new field needs exactly one on each side, and none before the final
// brace.
void WriteRecord(const ProgressData& p, std::string& out) {
    Writer w(out);
    w.Raw("{").Key("levelsData").Raw("[");
    for (std::size_t i = 0; i < p.levelsData.size(); ++i) {
        const LevelData& s = p.levelsData[i];
        if (i) w.Comma();
        w.Raw("{").Key("world").Int(s.world).Comma().Key("level").Int(s.level).Comma();
        // Enumerations are stored as numbers, so renumbering one changes the meaning of existing
        // saves.
        w.Key("rank").Int(static_cast<int>(s.rank)).Comma().Key("unlocked").Bool(s.unlocked).Comma();
        w.Key("played").Bool(s.played).Raw("}");
    }
    w.Raw("],").Key("worldsData").Raw("{").Key("unlockedWorlds").Raw("[");
    // The comma goes before each element but the first: 1 and 2 give [1,2], and an empty list
    // gives [].
    for (std::size_t i = 0; i < p.worldsData.unlockedWorlds.size(); ++i) (i ? w.Comma() : w).Int(p.worldsData.unlockedWorlds[i]);
    w.Raw("]},").Key("uiEvents").Raw("[");
    for (std::size_t i = 0; i < p.uiEvents.size(); ++i) {
        if (i) w.Comma();
        w.Raw("{").Key("world").Int(p.uiEvents[i].world).Comma();
        w.Key("notification").Int(static_cast<int>(p.uiEvents[i].notification)).Raw("}");
    }
    w.Raw("],").Key("stats").Raw("{").Key("jumps").Int(p.stats.jumps).Comma().Key("restarts").Int(p.stats.restarts);
    w.Raw("},");
    w.Key("allStagesPlayedAchieved").Bool(p.allStagesPlayedAchieved).Comma();
    w.Key("allStagesRankedAchieved").Bool(p.allStagesRankedAchieved).Comma();
    w.Key("allStagesGoldAchieved").Bool(p.allStagesGoldAchieved).Comma();
    w.Key("hasDisplayedAllStagesPlayed").Bool(p.hasDisplayedAllStagesPlayed).Comma();
    w.Key("hasDisplayedAllStagesRanked").Bool(p.hasDisplayedAllStagesRanked).Comma();
    w.Key("hasDisplayedAllStagesGold").Bool(p.hasDisplayedAllStagesGold).Comma();
    w.Key("checkStage91GoldBR").Bool(p.checkStage91GoldBR).Comma();
    w.Key("stage91GoldBR").Bool(p.stage91GoldBR).Comma();
    w.Key("awards").Raw("[");
    for (std::size_t i = 0; i < p.awards.size(); ++i) {
        if (i) w.Comma();
        w.Raw("{").Key("info").Int(Award::ReferenceId(p.awards[i].info)).Comma();
        w.Key("acquired").Bool(p.awards[i].acquired).Raw("}");
    }
    w.Raw("],").Key("ending").Int(static_cast<int>(p.ending)).Comma().Key("endingPlayed").Bool(p.endingPlayed);
    w.Raw(",").Key("unlockedSkins").Raw("[");
    for (std::size_t i = 0; i < p.unlockedSkins.size(); ++i) (i ? w.Comma() : w).Text(p.unlockedSkins[i]);
    w.Raw("],").Key("currentSkin").Text(p.currentSkin).Raw("}");
}
}  // namespace

void ProgressJson::WriteInto(const ProgressData& progress, std::string& out) {
    out.clear();
    // An estimate that saves regrowing the string: a stage entry with one-digit numbers and both
    // flags false takes 62 characters plus its comma. For 100 stages this reserves 6912 bytes; a
    // longer record still fits, as the string grows.
    out.reserve(512 + 64 * progress.levelsData.size());
    WriteRecord(progress, out);
}

std::string ProgressJson::Write(const ProgressData& progress) {
    std::string out;
    WriteInto(progress, out);
    return out;
}

bool ProgressJson::HasStageList(std::string_view text) {
    // With exceptions off, a malformed text gives a discarded value, which is not an object and so
    // yields false. The kind of the levelsData value is not checked: null passes too.
    json doc = json::parse(text, nullptr, false);
    return doc.is_object() && doc.contains("levelsData");
}

}  // namespace pobbin
