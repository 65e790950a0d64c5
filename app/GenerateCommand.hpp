#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin generate --mechanics LIST --score MIN-MAX --seed N --out FILE [--max-states N] [--seconds S]`:
// draws a stage with the listed mechanics whose grade falls in the range (GenerateStage) and writes
// it, giving up after S seconds (default 2).
// Exit 0 when written, 1 when no stage was found or the file could not be written, 2 for bad usage.
int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
