#include "presentation/MedalShine.hpp"

#include <cmath>

#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"

namespace pobbin {

void MedalShine::Update() {
    time_ += Time::deltaTime;  // stands still while the game is paused
    Transform& self = transform();
    const int count = self.childCount();
    for (int i = 0; i < count; ++i) {
        // Each sparkle is a phase behind the one before, so they never flash together.
        float phase = std::fmod(time_ / period + static_cast<float>(i) / static_cast<float>(count), 1.0f);
        float size = std::sin(phase * 3.14159265f);
        Transform* child = self.GetChild(i);
        child->SetLocalScale({size, size, 1});
        child->SetLocalRotation(Quaternion::Euler(0, 0, phase * 90));
    }
}

}  // namespace pobbin
