#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;
class Transform;

// On the hero: the block it lands on squashes down a little and springs back. The hero lets go of
// its parent for the squash, so a block it is carried by does not squash it too.
class HandleScale : public Component {
public:
    float enterShakeScale = 0.5f;
    float enterShakeDuration = 0.1f;
    Ref<SceneObject> go;  // the block being squashed

    void Start() override;
    // The response to the hero's end of movement.
    void Shake();

    // Reduced motion keeps a fifth of the squash: the landing still reads, nothing bounces.
    static constexpr float REDUCED_SQUASH = 0.2f;
};

}  // namespace pobbin
