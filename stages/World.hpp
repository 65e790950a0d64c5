#pragma once
#include <string>

#include "stages/LevelInfo.hpp"

namespace pobbin {

// One world of the catalogue: its stages in order and the ground look its stages wear.
struct World {
    std::string Id;  // a label for designers
    LevelInfoReordable Levels;
    // The ground look, held by its authored name until the looks themselves are loaded by name.
    std::string style;

    // The name players see: what follows "World N: " in the Id ("Meadow Steps"), or the Id itself
    // when it has no such prefix.
    std::string DisplayName() const {
        const std::size_t colon = Id.find(": ");
        return colon == std::string::npos ? Id : Id.substr(colon + 2);
    }
};

using WorldReordable = Reordable<World>;

}  // namespace pobbin
