#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;
class Transform;

// On the hero: the block it lands on squashes down a little and springs back. A landing on a piece
// that carries the hero, or on a block that carries something else, does not squash.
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
