#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// The gold medal's shine: the sparkles under this object twinkle in turn while it is enabled.
class MedalShine : public Component {
public:
    float period = 1.6f;  // seconds for one sparkle to grow and fade

    void Update() override;

private:
    float time_ = 0;
};

}  // namespace pobbin
