/*
 * Each frame, moves every picture that is set left by speed times frame time; one at x -570 or
 * beyond is put at exactly 3375, whatever its overshoot.
 */
#include "presentation/ImageParallax.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"

namespace pobbin {

void ImageParallax::Update() {
    for (const Ref<SceneObject>& bg : bgs) {
        if (!bg) continue;
        Vector3 p = bg->transform().position();
        p.x -= velocidade * Time::deltaTime;
        if (p.x <= LEFT_EDGE) p.x = WRAP_TO;
        bg->transform().SetPosition(p);
    }
}

}  // namespace pobbin
