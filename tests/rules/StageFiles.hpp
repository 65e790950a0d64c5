/*
 * Lists the stage files that tests loop over and turns their paths into names for parameterized
 * tests.
 */
#pragma once
#include <algorithm>
#include <filesystem>
#include <vector>

#include "content/GameAssets.hpp"

namespace pobbin::test {

// Every shipped stage and every example, in a fixed order.
inline std::vector<std::filesystem::path> AllStageFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : {GameDataFolder() / "stages", GameDataFolder() / "stages" / "examples"})
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".stage") files.push_back(e.path());
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    return files;
}

// Test names must be unique and free of punctuation, so the folder is put in front of the stem and
// other characters become underscores.
inline std::string TestName(const std::filesystem::path& file) {
    std::string name = file.parent_path().filename().string() + "_" + file.stem().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

}  // namespace pobbin::test
