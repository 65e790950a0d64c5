#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin play-stage FILE --moves MOVES [--json] [--trace]`: plays a stage file headless in the full
// stage scene and reports the outcome. `args` are the words after "play-stage".
// Exit status 0 for any outcome, 2 for a bad stage file or bad moves, 1 otherwise.
int RunPlayStageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
