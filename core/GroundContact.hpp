#pragma once
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// The ground block the hero last landed on. The hero's movement writes it after each landing and the
// scenery's landing squash reads it; it sits here, below both, because it is neither movement nor save.
struct GroundContact {
    static inline Ref<SceneObject> heroGround;
};

}  // namespace pobbin
