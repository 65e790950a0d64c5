#pragma once
#include <string>
#include <utility>

#include "platform/Color.hpp"

namespace pobbin {

// How a surface looks. A plain value: copy it, change a field, give it to a renderer.
// Renderers sharing a mesh, sprite and transparency are drawn together whatever their colours.
struct Material {
    std::string name;
    Color color = Color::White();
    Color emission = Color::Black();  // added after lighting: glows, the goal, warp blocks
    std::string sprite;               // a texture by sprite name (SpriteLibrary); empty = none
    bool transparent = false;         // blended, drawn after the solid world; colour alpha is the opacity
    bool unlit = false;               // colour as given, no light (markers, effects)

    Material() = default;
    explicit Material(Color c) : color(c) {}
    Material(std::string materialName, Color c) : name(std::move(materialName)), color(c) {}
};

}  // namespace pobbin
