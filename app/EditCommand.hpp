#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin edit [FILE] [window options]`: opens the game in its stage editor, on FILE when given (a
// file the stage format refuses is told and the game does not start). Exit 2 for a bad command line
// or file, 1 when this build has no window.
int RunEditCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
