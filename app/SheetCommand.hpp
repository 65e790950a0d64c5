#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin sheet [FILE] [--json] [--to-stage OUT.stage]`: builds a stage from a spreadsheet saved as
// semicolon-separated text (Fases/fase.csv in the data folder when FILE is not given). Without
// --json or --to-stage it opens the builder's scene in the window (the window's options work too);
// --json prints what was built, --to-stage writes it as a stage file. `args` are the words after
// "sheet". Exit status 2 for an unreadable sheet, a bad header or bad options.
int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
