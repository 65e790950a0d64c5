#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin import CODE|- [--name NAME] [--data-dir DIR]`: reads a stage code (from standard input for
// "-") and saves its stage among the player's own stages, under NAME or the stage's own name (a
// number added when that is taken). A damaged or hostile code is refused with why, and nothing is
// written. Exit 0 done, 1 the stage could not be written, 2 a bad command line or code.
int RunImportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace pobbin
