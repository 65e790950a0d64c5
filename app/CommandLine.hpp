#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedPresses.hpp"

namespace pobbin {

// The options every mode of the executable understands.
struct CommandLine {
    std::vector<std::string> positional;  // a sub-command and its arguments, e.g. {"save", "show"}
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::string> dataDir;
    std::optional<unsigned> seed;
    std::optional<std::string> screenshot;
    std::optional<float> seconds;
    std::optional<std::string> stage;
    std::optional<std::string> scene;  // --scene NAME: start in that scene of the list (e.g. SkinUI)
    bool mobile = false;
    std::optional<ScriptedPresses> presses;  // --press KEY@SECONDS,... for window runs
    std::vector<std::string> rest;  // options left for a sub-command

    // Parses argv; on a malformed option returns nothing and fills error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace pobbin
