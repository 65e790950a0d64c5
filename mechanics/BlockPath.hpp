#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class SceneObject;

// The line a mover travels, drawn on the ground: a start marker, an end marker and one dash per
// step of the path (a looping path is closed, with no markers).
class BlockPath : public Component {
public:
    // Authored child objects.
    SceneObject* startingPoint = nullptr;
    SceneObject* finishingPoint = nullptr;
    SceneObject* skippedLine = nullptr;  // the dash template; needs a sprite renderer

    // The dashes made by the last Setup.
    std::vector<SceneObject*> segments;

    void Setup(const std::vector<Vector3>& positions, bool loop);

    // Gives a path built in code its markers and dash template (sprites "circle", "ring" and "dash").
    void BuildDefaultParts();

private:
    SceneObject* CopyDash(const Vector3& at, float yaw);
};

}  // namespace pobbin
