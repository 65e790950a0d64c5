#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skins/SkinLook.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin {

// The skins file: the bag in display order, each skin's unlock criteria and its look.
struct SkinsFile {
    std::shared_ptr<UnlockableBag> bag;
    std::vector<std::pair<std::string, SkinLook>> looks;  // by skin id, in bag order

    // stageCount is the number of stages in the catalogue (what "every stage" counts), and
    // stageExists tells whether a world and stage are in it. On a fault: no bag, and the error names
    // the file, the entry and what is wrong.
    static SkinsFile LoadFromFile(const std::filesystem::path& path, int stageCount,
                                  const std::function<bool(int, int)>& stageExists, std::string& error);
    static SkinsFile LoadFromText(std::string_view text, const std::string& fileName, int stageCount,
                                  const std::function<bool(int, int)>& stageExists, std::string& error);
};

}  // namespace pobbin
