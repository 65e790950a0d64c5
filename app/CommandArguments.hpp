#pragma once
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "rules/SearchBudget.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

// What the sub-commands' option loops share. Each returns false with error set when the argument
// is wrong.

// A number written whole, nothing before or after it (no sign for an unsigned T, no spaces).
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// `--as W-S` at args[i] (i moves past the value).
bool TakeStagePlace(const std::vector<std::string>& args, std::size_t& i, StagePlace& place, std::string& error);
// `--max-states N` at args[i]: the most states a search may hold, a whole number from 1 (i moves past it).
bool TakeMaxStates(const std::vector<std::string>& args, std::size_t& i, long& maxStates, std::string& error);
// Anything else: an unknown option is an error, the first plain word is the file, a second one an error.
bool TakeFile(const std::string& arg, std::string& file, const char* oneAtATime, std::string& error);
// One of the game's own options (CommandLine::Options) at args[i], with its value when it takes one,
// added to `window` for CommandLine::Parse to check (i moves past the value). False when args[i] is
// none of them. A missing value is left for the parse to report.
bool TakeWindowOption(const std::vector<std::string>& args, std::size_t& i, std::vector<std::string>& window);

// What the commands that search one stage take: the file, `--as W-S`, `--json`, `--max-states N`.
struct StageSearchOptions {
    std::string file;
    StagePlace place;
    bool json = false;
    long maxStates = rules::SearchBudget::DEFAULT_STATES;
};
// False with error set (the usage line when no file is named).
bool ParseStageSearchOptions(const std::vector<std::string>& args, StageSearchOptions& o, const char* usage, std::string& error);

}  // namespace pobbin
