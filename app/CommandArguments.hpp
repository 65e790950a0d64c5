#pragma once
#include <string>
#include <vector>

#include "stages/StageRules.hpp"

namespace pobbin {

// What the sub-commands' option loops share. Each returns false with error set when the argument
// is wrong.

// `--as W-S` at args[i] (i moves past the value).
bool TakeStagePlace(const std::vector<std::string>& args, std::size_t& i, StagePlace& place, std::string& error);
// Anything else: an unknown option is an error, the first plain word is the file, a second one an error.
bool TakeFile(const std::string& arg, std::string& file, const char* oneAtATime, std::string& error);

}  // namespace pobbin
