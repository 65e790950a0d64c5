/*
 * Rewrites options given as --name=value into two words, using tables of option names read off
 * usage texts. FromUsage sorts the names of one text into valued and switches, Add merges in
 * another table, and Expand applies the result to a command line. Both builders skip a name
 * already in either table, so the first place it is found decides its kind.
 */
#include "app/LongOptions.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/Excerpt.hpp"

namespace pobbin {

namespace {
bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The length test leaves out a lone --, so the separator in a usage text such as [-- OPTIONS] is
// not recorded as an option.
bool IsOptionWord(const std::string& word) { return word.size() > 2 && word.rfind("--", 0) == 0; }

// `[--as` and `--window]` as written in a usage text: the brackets are not part of the name.
std::string Trimmed(std::string word) {
    while (!word.empty() && (word.front() == '[' || word.front() == '(')) word.erase(word.begin());
    while (!word.empty() && (word.back() == ']' || word.back() == ')')) word.pop_back();
    return word;
}
}  // namespace

LongOptions LongOptions::FromUsage(std::string_view usage) {
    std::istringstream in{std::string(usage)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    LongOptions found;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string name = Trimmed(words[i]);
        if (!IsOptionWord(name) || found.TakesValue(name) || found.IsSwitch(name)) continue;
        // The value is written inside the option's own brackets: `[--as W-S]`, never `[--json] [FILE]`.
        const bool closed = words[i].back() == ']';
        // From [--as W-S] [--json] the word [--as is open and followed by a capital W, so --as
        // takes a value; [--json] closes its own bracket, so it is a switch.
        const bool value = !closed && i + 1 < words.size() && !words[i + 1].empty() &&
                           std::isupper(static_cast<unsigned char>(words[i + 1][0]));
        (value ? found.valued : found.switches).push_back(name);
    }
    return found;
}

void LongOptions::Add(const LongOptions& other) {
    for (const std::string& n : other.valued)
        if (!TakesValue(n) && !IsSwitch(n)) valued.push_back(n);
    for (const std::string& n : other.switches)
        if (!TakesValue(n) && !IsSwitch(n)) switches.push_back(n);
}

bool LongOptions::TakesValue(std::string_view name) const { return Contains(valued, name); }
bool LongOptions::IsSwitch(std::string_view name) const { return Contains(switches, name); }

std::optional<std::vector<std::string>> LongOptions::Expand(const std::vector<std::string>& args, std::string& error) const {
    std::vector<std::string> out;
    out.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            // The copy starts at i, so the -- itself is passed on too and the option loop can see
            // where its own words end.
            out.insert(out.end(), args.begin() + static_cast<long>(i), args.end());
            break;
        }
        // Only the first = splits the word: for a valued --name, --name=a=b becomes --name and
        // a=b, and --name= gives an empty value.
        const std::size_t eq = IsOptionWord(a) ? a.find('=') : std::string::npos;
        const std::string name = eq == std::string::npos ? a : a.substr(0, eq);
        if (eq != std::string::npos && IsSwitch(name)) {
            error = name + " takes no value, not \"" + Excerpt(a.substr(eq + 1)) + "\"";
            return std::nullopt;
        }
        if (eq == std::string::npos || !TakesValue(name)) {
            out.push_back(a);
            continue;
        }
        out.push_back(name);
        out.push_back(a.substr(eq + 1));
    }
    return out;
}

}  // namespace pobbin
