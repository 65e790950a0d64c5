#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

// `pobbin replay FILE.replay [--json] [--window [--seconds S --screenshot PNG]]`: plays a finished
// stage again, headless (reporting like play-stage) or in the window. Refuses, with exit 2, a replay
// whose stage file has changed since it was recorded.
int RunReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pobbin
