#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// A background of pictures that scrolls left for ever: a picture that has gone off the left edge
// goes round to the far right.
class ImageParallax : public Component {
public:
    static constexpr float LEFT_EDGE = -570;
    static constexpr float WRAP_TO = 3375;

    std::vector<Ref<SceneObject>> bgs;
    float velocidade = 20;  // world units per second

    void Update() override;
};

}  // namespace pobbin
