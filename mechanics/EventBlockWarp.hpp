#pragma once
#include <cstdint>
#include <string>

#include "core/IControllable.hpp"
#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// The colour a warp pair is shown in.
enum class WarpGroup : std::int32_t { Blue = 0, Red = 1, Green = 2 };

// Sends the hero to its paired block. Both blocks stay `used` from the warp until the hero steps off
// the one it arrived on, so the arrival does not send it straight back.
class EventBlockWarp : public Component, public IEventBlock {
public:
    // Authored: the block's look in each colour, one child object each.
    SceneObject* groupBlue = nullptr;
    SceneObject* groupRed = nullptr;
    SceneObject* groupGreen = nullptr;
    std::string warpSFX = "warp";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    Ref<EventBlockWarp> pair;
    bool used = false;

    void Start() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    void SetWarpGroup(WarpGroup warpGroup);
    void ReceiveUnit();

    // Gives a block built in code its three coloured looks (a glowing ring above the top face each).
    void BuildGroupLooks();

private:
    SceneObject* Exit(const UnitMovement& unit) const;
};

}  // namespace pobbin
