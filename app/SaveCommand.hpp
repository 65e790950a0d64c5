#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin save show [--data-dir DIR]` and `pobbin save import FILE [--data-dir DIR]`.
// `args` are the words after "save". Exit status 0 on success, 1 when a file cannot be read or
// written, 2 for a wrong command line or a text that is not a progress record.
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
