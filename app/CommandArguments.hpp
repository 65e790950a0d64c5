#pragma once
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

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
// Whether `place` is a stage of the loaded catalogue (a stage outside it would be recorded in the save
// under a place the game cannot show).
bool CheckCataloguePlace(const StagePlace& place, std::string& error);
// `--data-dir DIR` at args[i] (i moves past the value). An empty DIR is refused: it would mean the
// current folder, where nobody looks for a save.
bool TakeDataDir(const std::vector<std::string>& args, std::size_t& i, std::string& dir, std::string& error);
// Anything else: an unknown option is an error, the first plain word is the file, a second one an error.
bool TakeFile(const std::string& arg, std::string& file, const char* oneAtATime, std::string& error);
// One of the game's own options (CommandLine::Options) at args[i], with its value when it takes one,
// added to `window` for CommandLine::Parse to check (i moves past the value). False when args[i] is
// none of them. A missing value is left for the parse to report.
bool TakeWindowOption(const std::vector<std::string>& args, std::size_t& i, std::vector<std::string>& window);

}  // namespace pobbin
