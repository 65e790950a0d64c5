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

    // The name players see: the label after its "World N: " ("Meadow Steps"), or the whole label.
    std::string Name() const;
};

using WorldReordable = Reordable<World>;

}  // namespace pobbin
