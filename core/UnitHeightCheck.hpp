#pragma once
#include "platform/Component.hpp"

namespace pobbin {

// Keeps the hero from staying stretched: a height above 1 is eased back within 0.05 seconds.
class UnitHeightCheck : public Component {
public:
    bool transforming = false;

    void Update() override;
};

}  // namespace pobbin
