#pragma once
#include "core/Direction.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class IControllable;

// Where the on-screen pad and jump button send their presses. Presses are dropped while game time
// is stopped or while this reader is switched off (the buttons stay visible then).
class ScreenInputReader : public Component {
public:
    IControllable* controllable = nullptr;

    void Awake() override;
    void Start() override;
    void ReadAxisInput(Direction direction);
    void ReadActionInput();

private:
    bool Accepting() const;
};

}  // namespace pobbin
