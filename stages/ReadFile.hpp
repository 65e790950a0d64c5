#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "stages/IReadLevel.hpp"

namespace pobbin::Parser {

// A reader of a stage from one file. It opens only a regular file of a sensible size, so a named
// pipe, a device or a runaway file gets a message instead of a hang or an exhausted memory.
class ReadFile : public IReadLevel {
public:
    static constexpr std::size_t MAX_BYTES = 64 * 1024;

    explicit ReadFile(std::filesystem::path file) : path(std::move(file)) {}

    std::filesystem::path path;

protected:
    // The file's bytes, or nothing with error "FILE: what is wrong".
    std::optional<std::string> ReadBytes(std::string& error) const;
};

}  // namespace pobbin::Parser
