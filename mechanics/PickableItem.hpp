#pragma once
#include <functional>
#include <string>
#include <vector>

#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class GameEvent;

// An item floating over a cell; the hero collects it by moving through its trigger volume.
class PickableItem : public Component {
public:
    // Run when the item is collected; the stage's collectable manager adds itself here.
    std::vector<std::function<void()>> pickEvent;
    // Templates of the collection effect, by name; chosen by pickCount (the last one from 2 on).
    std::vector<std::string> particles;
    GameEvent* OnPickEvent = nullptr;
    std::string pickSFX = "pickable";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder
    int pickCount = 0;

    // For the stage's wiring: a later pick can use a stronger effect.
    void IncreasePickCount() { pickCount += 1; }

    void OnTriggerEnter(Collider& other) override;

private:
    void PlaceEffect();
};

}  // namespace pobbin
