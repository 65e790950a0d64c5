#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin share FILE`: prints the stage file as a code a player can paste (see editor/ShareCode.hpp).
// Exit 0 done, 1 the file cannot be read, 2 a bad command line or a stage the format refuses.
int RunShareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
