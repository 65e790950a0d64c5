#pragma once
#include <functional>

#include "platform/Component.hpp"

namespace pobbin {

// In a test play: E, F5 or the pad's Back key goes back to the editor the stage came from.
class TestPlayReturn : public Component {
public:
    std::function<void()> back;
    void Update() override;

private:
    bool leaving_ = false;
};

}  // namespace pobbin
