#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "core/Rank.hpp"

namespace pobbin {

// The three medal images, held by their sprite names.
struct IconSpritesScriptableObject {
    std::string goldSprite;
    std::string silverSprite;
    std::string bronzeSprite;

    // Null for Rank::None: there is no image for "no medal".
    const std::string* GetByRank(Rank rank) const;

    static std::shared_ptr<IconSpritesScriptableObject> LoadFromFile(const std::filesystem::path& path,
                                                                     std::string& error);
};

}  // namespace pobbin
