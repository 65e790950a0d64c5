#pragma once

namespace pobbin {

struct CommandLine;

// Plays the game in a window: the SDL backend and an engine, the scene list, the start scene (or
// the --stage scene), the frame loop; --screenshot FILE --seconds S renders S seconds of game time,
// writes the last frame as a PNG and quits. Returns the process exit status (1 without a display).
int RunWindow(const CommandLine& commandLine);

}  // namespace pobbin
