#pragma once
#include <string>

#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"

namespace pobbin {

// A switch's plate: sinks while the hero is in its trigger volume and rises when it leaves,
// clicking when it starts down from fully up.
class SwitchButton : public Component {
public:
    static constexpr float PRESSED_HEIGHT = -0.2f;

    // Authored.
    float duration = 0.15f;
    std::string clickSFX = "click";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace pobbin
