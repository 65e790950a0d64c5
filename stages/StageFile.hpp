#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "stages/StageDescription.hpp"

namespace pobbin {

// Reads the hand-written stage format (see data/stages/README.md). A wrong file is refused with one
// message "FILE:LINE: what is wrong"; nothing in a file can crash the reader.
class StageFile {
public:
    static std::optional<StageDescription> Parse(std::string_view text, const std::string& fileName,
                                                 std::string& error);
    static std::optional<StageDescription> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace pobbin
