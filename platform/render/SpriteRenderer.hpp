#pragma once
#include <string>
#include <utility>

#include "platform/Color.hpp"
#include "platform/Vector2.hpp"
#include "platform/render/Renderer.hpp"

namespace pobbin {

// A flat picture on the object's local x-y plane, seen from both sides: block icons (push arrows,
// spin marks), path dashes. Rotate the object by (90, a, 0) to lay it on a block's top face.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName, Color tint = Color::White()) : sprite(std::move(spriteName)), color(tint) {}

    std::string sprite;            // a SpriteLibrary name; empty draws nothing
    Color color = Color::White();  // tint; alpha is the opacity
    Vector2 size{1, 1};            // world units before the transform's scale
    bool flipX = false;
    bool flipY = false;
};

}  // namespace pobbin
