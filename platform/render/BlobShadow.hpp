#pragma once
#include "platform/Color.hpp"
#include "platform/render/Renderer.hpp"

namespace pobbin {

// A soft dark disc on the object's local x-z plane, one unit across at scale 1. The game moves and
// scales the object (the hero's shadow shrinks as it rises); the disc is laid over the ground below.
class BlobShadow : public Renderer {
public:
    Color color{0.05f, 0.07f, 0.15f, 0.38f};  // alpha is the darkness at the centre
};

}  // namespace pobbin
