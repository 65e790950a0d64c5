// Reading the record streams the text straight into the fields, without a document tree: the record
// is read back from the file at every stage end.
#include <cstdint>

#include "progress/JsonScanner.hpp"
#include "progress/ProgressData.hpp"
#include "progress/ProgressJson.hpp"

namespace pobbin {

namespace {
// What the innermost open container is. Level, Event and AwardItem are single elements of Levels,
// Events and Awards; Skip covers a container under an unknown key, with everything inside it.
enum class Ctx { Root, Levels, Level, WorldsData, UnlockedWorlds, Events, Event, Stats, Awards, AwardItem, Skins, Skip };

enum class Kind { Null, Bool, Int, Float, String, Object, Array };

// One scanned value or container start, in a common form for all handler calls. Only the field
// that belongs to kind has meaning. The text pointer is borrowed from the scanner, so whoever
// keeps the string must copy it.
struct Value {
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    bool huge = false;  // an integer beyond 64-bit signed range
    const std::string* text = nullptr;
};

// One open container. The frames from bottom to top give the path to the current value, which is
// also how Place names it.
struct Frame {
    Ctx ctx;
    std::string key;      // the member being read, in an object
    std::size_t index = 0;  // the element being read, in a list
    int skipDepth = 0;
};

// The handler that JsonScanner::Scan drives. Each value or container start goes through Take,
// which uses the top frame to pick the field, and End closes the frame again. A false return stops
// the scan, and fields set before that stay set.
class RecordReader {
public:
    RecordReader(ProgressData& p, std::string& error) : p_(p), error_(error) {}

    bool null() { return Take({Kind::Null}); }
    bool boolean(bool b) { return Take({Kind::Bool, b}); }
    bool number_integer(std::int64_t n) { return Take({Kind::Int, false, n}); }
    bool number_unsigned(std::uint64_t n) {
        // Compared before the cast, which could otherwise turn the value negative.
        // 9223372036854775808 is one past the signed limit, so it is passed on as INT64_MAX with
        // huge set, and Int32 refuses it.
        const bool huge = n > static_cast<std::uint64_t>(INT64_MAX);
        return Take({Kind::Int, false, huge ? INT64_MAX : static_cast<std::int64_t>(n), huge});
    }
    // The number itself is dropped because no field takes a fraction; on a known field a Float
    // only leads to an error.
    bool number_float(double, const std::string&) { return Take({Kind::Float}); }
    bool string(std::string& s) { return Take({Kind::String, false, 0, false, &s}); }
    bool start_object(std::size_t) { return Take({Kind::Object}); }
    bool start_array(std::size_t) { return Take({Kind::Array}); }
    bool key(std::string& k) {
        // A frame is present because the scanner reports keys only inside an object, and that
        // object's start pushed one.
        Frame& top = stack_.back();
        if (top.ctx != Ctx::Skip) top.key = k;
        return true;
    }
    bool end_object() { return End(); }
    bool end_array() { return End(); }

private:
    bool End() {
        Frame& top = stack_.back();
        // Only the outermost skipped container removes the Skip frame. For an unknown member
        // {"a":[1]} the depth goes 1, 2 at the bracket, 1 at its end, and 0 at the brace, where
        // the frame is popped.
        if (top.ctx == Ctx::Skip && --top.skipDepth > 0) return true;
        stack_.pop_back();
        // An element that is a container counts as read only once it closes, so faults inside it
        // still carry its own index.
        if (!stack_.empty() && IsList(stack_.back().ctx)) ++stack_.back().index;
        return true;
    }
    // Has to name each context that Element handles; a list left out would be sent to Member and
    // fail there.
    static bool IsList(Ctx c) {
        return c == Ctx::Levels || c == Ctx::UnlockedWorlds || c == Ctx::Events || c == Ctx::Awards || c == Ctx::Skins;
    }

    bool Take(const Value& v) {
        // No frame is open only before the root value, so a text that is a lone scalar or an array
        // is refused here.
        if (stack_.empty()) {
            if (v.kind != Kind::Object) return Fail("the text is not a JSON object");
            return Push(Ctx::Root);
        }
        Frame& top = stack_.back();
        if (top.ctx == Ctx::Skip) {
            // Values inside a skipped container are not looked at; only the nesting is counted, so
            // that End can find the matching close.
            if (v.kind == Kind::Object || v.kind == Kind::Array) ++top.skipDepth;
            return true;
        }
        const bool container = v.kind == Kind::Object || v.kind == Kind::Array;
        const bool inList = IsList(top.ctx);
        const std::size_t at = stack_.size() - 1;  // `top` may move when a frame is pushed
        const bool ok = inList ? Element(top, v) : Member(top, v);
        // Scalars have no end call, so they are counted here and containers in End. A failed
        // element is not counted, which keeps its index right in the message.
        if (ok && !container && inList) ++stack_[at].index;
        return ok;
    }

    bool Push(Ctx ctx) {
        // Skip starts at depth 1 for the container that is just being opened.
        stack_.push_back({ctx, {}, 0, ctx == Ctx::Skip ? 1 : 0});
        return true;
    }

    // A member of an object that the record does not have is skipped whole.
    bool Ignore(const Value& v) { return (v.kind == Kind::Object || v.kind == Kind::Array) ? Push(Ctx::Skip) : true; }

    bool Member(const Frame& top, const Value& v) {
        // Refers into the top frame, so it must not be read after a Push, which may move the
        // stack. Every Push below is the last step of its branch.
        const std::string& k = top.key;
        switch (top.ctx) {
            case Ctx::Root: return RootMember(k, v);
            case Ctx::Level: {
                // Element appended this record before it pushed the Level frame, so the list is
                // not empty; uiEvents and awards below work the same way.
                LevelData& s = p_.levelsData.back();
                if (k == "world") return Int32(v, s.world);
                if (k == "level") return Int32(v, s.level);
                // The bound keeps numbers outside 0 to 3 out of the field, so a new rank above 3
                // needs a higher bound or saves holding it fail to load.
                if (k == "rank") return Enum(v, s.rank, 3);
                if (k == "unlocked") return Bool(v, s.unlocked);
                if (k == "played") return Bool(v, s.played);
                return Ignore(v);
            }
            case Ctx::WorldsData:
                if (k == "unlockedWorlds") return List(v, Ctx::UnlockedWorlds, p_.worldsData.unlockedWorlds);
                return Ignore(v);
            case Ctx::Event: {
                WorldUIEvent& e = p_.uiEvents.back();
                if (k == "world") return Int32(v, e.world);
                if (k == "notification") return Enum(v, e.notification, 2);
                return Ignore(v);
            }
            case Ctx::Stats:
                if (k == "jumps") return Int32(v, p_.stats.jumps);
                if (k == "restarts") return Int32(v, p_.stats.restarts);
                return Ignore(v);
            case Ctx::AwardItem:
                // The award reference cannot be resolved in a later run; only the flag comes back.
                if (k == "acquired") return Bool(v, p_.awards.back().acquired);
                return Ignore(v);
            default: return Fail("unexpected value");
        }
    }

    bool RootMember(const std::string& k, const Value& v) {
        if (k == "levelsData") return List(v, Ctx::Levels, p_.levelsData);
        if (k == "worldsData") {
            if (v.kind != Kind::Object) return Fail("expected an object");
            // Reset first, so keys absent inside a present object read as defaults. This differs
            // from the root, where an absent key keeps the old value.
            p_.worldsData = WorldData();
            return Push(Ctx::WorldsData);
        }
        if (k == "uiEvents") return List(v, Ctx::Events, p_.uiEvents);
        if (k == "stats") {
            if (v.kind != Kind::Object) return Fail("expected an object");
            p_.stats = PlayerStats();
            return Push(Ctx::Stats);
        }
        if (k == "allStagesPlayedAchieved") return Bool(v, p_.allStagesPlayedAchieved);
        if (k == "allStagesRankedAchieved") return Bool(v, p_.allStagesRankedAchieved);
        if (k == "allStagesGoldAchieved") return Bool(v, p_.allStagesGoldAchieved);
        if (k == "hasDisplayedAllStagesPlayed") return Bool(v, p_.hasDisplayedAllStagesPlayed);
        if (k == "hasDisplayedAllStagesRanked") return Bool(v, p_.hasDisplayedAllStagesRanked);
        if (k == "hasDisplayedAllStagesGold") return Bool(v, p_.hasDisplayedAllStagesGold);
        if (k == "checkStage91GoldBR") return Bool(v, p_.checkStage91GoldBR);
        if (k == "stage91GoldBR") return Bool(v, p_.stage91GoldBR);
        if (k == "awards") return List(v, Ctx::Awards, p_.awards);
        if (k == "ending") return Enum(v, p_.ending, 3);
        if (k == "endingPlayed") return Bool(v, p_.endingPlayed);
        if (k == "unlockedSkins") return List(v, Ctx::Skins, p_.unlockedSkins);
        if (k == "currentSkin") {
            if (v.kind == Kind::Null) return p_.currentSkin.clear(), true;  // the load repairs it
            if (v.kind != Kind::String) return Fail("expected a string");
            // Copied, since the string belongs to the scanner.
            p_.currentSkin = *v.text;
            return true;
        }
        return Ignore(v);
    }

    bool Element(const Frame& top, const Value& v) {
        switch (top.ctx) {
            case Ctx::Levels:
                if (v.kind != Kind::Object) return Fail("expected an object");
                // Starts from default values, so keys missing from the element leave world 0,
                // level 0, no rank and both flags false. Pairs are not merged: a pair that occurs
                // twice in the text gives two records.
                p_.levelsData.emplace_back();
                return Push(Ctx::Level);
            case Ctx::Events:
                if (v.kind != Kind::Object) return Fail("expected an object");
                p_.uiEvents.emplace_back();
                return Push(Ctx::Event);
            case Ctx::Awards:
                if (v.kind != Kind::Object) return Fail("expected an object");
                p_.awards.emplace_back();
                return Push(Ctx::AwardItem);
            case Ctx::UnlockedWorlds: {
                // Read into a local first, so a bad number adds no element.
                std::int32_t n = 0;
                if (!Int32(v, n)) return false;
                p_.worldsData.unlockedWorlds.push_back(n);
                return true;
            }
            case Ctx::Skins:
                if (v.kind != Kind::String) return Fail("expected a string");
                p_.unlockedSkins.push_back(*v.text);
                return true;
            default: return Fail("unexpected value");
        }
    }

    // A present list is taken whole; null stands for a missing list and reads as empty.
    template <class T>
    bool List(const Value& v, Ctx ctx, std::vector<T>& list) {
        if (v.kind == Kind::Null) return list.clear(), true;
        if (v.kind != Kind::Array) return Fail("expected a list");
        // Drops what the record held before, such as stages filled from the catalogue, so old and
        // read entries do not mix. A repeated key therefore replaces the earlier list.
        list.clear();
        return Push(ctx);
    }
    bool Bool(const Value& v, bool& out) {
        if (v.kind != Kind::Bool) return Fail("expected true or false");
        out = v.boolean;
        return true;
    }
    bool Int32(const Value& v, std::int32_t& out, std::int64_t low = INT32_MIN, std::int64_t high = INT32_MAX) {
        if (v.kind != Kind::Int) return Fail("expected a whole number");
        // Checked in 64 bits before narrowing: 2147483648 is refused here instead of wrapping to a
        // negative number. The field keeps its old value on failure.
        if (v.huge || v.integer < low || v.integer > high) return Fail("out of range");
        out = static_cast<std::int32_t>(v.integer);
        return true;
    }
    template <class E>
    bool Enum(const Value& v, E& out, int high) {
        std::int32_t n = 0;
        // With a bound of 3, the number 4 fails as out of range and the enumeration stays as it
        // was.
        if (!Int32(v, n, 0, high)) return false;
        out = static_cast<E>(n);
        return true;
    }

    bool Fail(const std::string& fault) {
        // The first fault wins, and its place is taken now, while the frames still describe the
        // value that failed.
        if (error_.empty()) error_ = Place() + fault;
        return false;
    }
    // Where the reader stands, as "levelsData[3].rank: ".
    std::string Place() const {
        // For a bad rank in the fourth stage the frames add "levelsData", then "[3]", then
        // ".rank". A frame without a key adds nothing, and a fault at the root value gets no
        // prefix.
        std::string place;
        for (const Frame& f : stack_) {
            if (IsList(f.ctx)) {
                place += "[" + std::to_string(f.index) + "]";
            } else if (!f.key.empty()) {
                place += (place.empty() ? "" : ".") + f.key;
            }
        }
        return place.empty() ? place : place + ": ";
    }

    // The record and the error text belong to the caller and have to outlive the reader.
    ProgressData& p_;
    std::string& error_;
    std::vector<Frame> stack_;
};
}  // namespace

bool ProgressJson::Read(std::string_view text, ProgressData& into, std::string& error) {
    // Needed because the scanner and the reader only write a message into an empty string; a
    // leftover one would hide the new fault and make a good text fail below.
    error.clear();
    RecordReader reader(into, error);
    const bool ok = JsonScanner::Scan(text, reader, error);
    // Gives the caller a message even when the scan stopped without setting one.
    if (!ok && error.empty()) error = "the text is not JSON";
    return ok && error.empty();
}

}  // namespace pobbin
