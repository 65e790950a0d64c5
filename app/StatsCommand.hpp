#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin stats [--data-dir DIR]`: the player's own history from the analytics file: stages played,
// finished and restarted, best and latest rank, time played. Exit 0, or 2 for bad options.
int RunStatsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
