#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "stages/StageRules.hpp"

namespace pobbin {

// A finished stage as a string of moves, tied to the exact stage file it was played on by a hash of
// the file's bytes, so a replay never plays on a stage that has changed under it.
struct ReplayFile {
    // A replay is a few lines and one move a letter: a million moves is more than anyone plays.
    static constexpr std::size_t MAX_BYTES = 1u << 20;

    std::string stage;  // the stage file's path when it was recorded
    std::string hash;   // StageHash of its bytes
    StagePlace place;
    std::string moves;

    std::string Text() const;
    static std::optional<ReplayFile> Parse(std::string_view text, const std::string& fileName, std::string& error);
    static std::optional<ReplayFile> Load(const std::filesystem::path& path, std::string& error);

    // Where the game keeps the last finish of a stage: "replays/NAME.replay" in the data folder.
    static std::filesystem::path PathFor(const std::string& stageFile);
    static bool Write(const ReplayFile& replay);
};

// 64-bit FNV-1a of the bytes, as 16 hexadecimal digits.
std::string StageHash(std::string_view bytes);

}  // namespace pobbin
