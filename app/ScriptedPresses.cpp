/*
 * Turns a press list into key-down and key-up events, frame by frame. Parse checks the whole text
 * and sorts the presses by time. Feed then walks them once with next_, while held_ remembers what
 * went down in one call so that the next call can release it. Feed is meant to be called once for
 * each frame, with a frameEnd that does not go back.
 */
#include "app/ScriptedPresses.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/Excerpt.hpp"

namespace pobbin {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct NamedKey {
    const char* name;
    KeyCode key;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"up", KeyCode::UpArrow},         {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},   {"space", KeyCode::Space},    {"escape", KeyCode::Escape},
    {"return", KeyCode::Return},      {"enter", KeyCode::Return},   {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},            {"delete", KeyCode::Delete},
};

// A press's time: a plain non-negative number of seconds, nothing after it.
bool ParseSeconds(const std::string& text, double& out) {
    // strtod by itself would also take leading blanks, signs, inf and nan, so the first character
    // must be a digit or a point.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // 3s stops strtod at the s, so end falls short of the text's end and the value is refused.
    return end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 && out < 1e6;
}

}  // namespace

std::optional<KeyCode> ScriptedPresses::KeyNamed(std::string_view name) {
    const std::string lower = Lower(name);
    for (const NamedKey& k : NAMED_KEYS)
        if (lower == k.name) return k.key;
    // Counts on from A, relying on KeyCode having its letters in a row: c gives A + 2. Digits and
    // function keys work alike.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
    // A lone f was already taken as a letter. f12 gives F1 + 11, while f0, f13 and fx fall through
    // to no key.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = std::atoi(lower.c_str() + 1);
        bool digits = std::all_of(lower.begin() + 1, lower.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits && n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    return std::nullopt;
}

std::optional<ScriptedPresses> ScriptedPresses::Parse(std::string_view text, std::string& error) {
    ScriptedPresses result;
    std::size_t start = 0;
    // start may equal the size, so an empty text or a trailing comma yields one empty item, which
    // is refused for having no @.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string_view item = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::size_t at = item.find('@');
        if (at == std::string_view::npos) {
            error = "--press takes KEY@SECONDS[,KEY@SECONDS...]; '" + Excerpt(item) + "' has no @SECONDS";
            return std::nullopt;
        }
        auto key = KeyNamed(item.substr(0, at));
        if (!key) {
            error = "--press: there is no key named '" + Excerpt(item.substr(0, at)) + "'";
            return std::nullopt;
        }
        double seconds = 0;
        if (!ParseSeconds(std::string(item.substr(at + 1)), seconds)) {
            error = "--press: '" + Excerpt(item.substr(at + 1)) + "' is not a number of seconds";
            return std::nullopt;
        }
        result.presses_.push_back({*key, seconds});
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Given out of order, presses still land in time order; equal times keep the order written.
    std::stable_sort(result.presses_.begin(), result.presses_.end(),
                     [](const Press& a, const Press& b) { return a.seconds < b.seconds; });
    return result;
}

void ScriptedPresses::Feed(double frameEnd, const std::function<void(KeyCode key, bool down)>& send) {
    std::vector<KeyCode> released;
    // The swap empties held_ for this frame's presses, while released keeps the last frame's for
    // the check below.
    released.swap(held_);
    for (KeyCode key : released) send(key, false);
    // The small allowance keeps a press from slipping a frame when summed frame times land just
    // under its time.
    while (next_ < presses_.size() && presses_[next_].seconds <= frameEnd + 1e-9) {
        KeyCode key = presses_[next_].key;
        // A key goes down at most once a frame, and never in the frame it went up: one poll that
        // saw it go up and down again would not read as a new press. Later presses wait their turn.
        auto in = [key](const std::vector<KeyCode>& keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
        // Stopping leaves this and all later presses for another frame. With a@1,a@1,b@1 the first
        // a goes down, the next frame only lifts it, and the third frame presses a and b.
        if (in(held_) || in(released)) break;
        send(key, true);
        held_.push_back(key);
        ++next_;
    }
}

}  // namespace pobbin
