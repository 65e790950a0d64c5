#pragma once
#include <string>

#include "core/Direction.hpp"
#include "core/IControllable.hpp"
#include "mechanics/BlockLooks.hpp"
#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

class SpriteRenderer;
class MeshRenderer;

// Turns the hero in place when it lands here. Its mark keeps turning while nobody stands on it
// (a flip mark stands still).
class EventBlockSpin : public Component, public IEventBlock {
public:
    // Authored.
    RotationType rotationType = RotationType::Clockwise;
    std::string spinSFX = "spin";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder
    SpriteRenderer* iconRenderer = nullptr;
    std::string rotationSprite = "spin-cw";
    std::string invertionSprite = "flip";
    Material clockwisematerial = BlockLooks::Solid("SpinClockwise", BlockLooks::SPIN_CLOCKWISE);
    Material cclockwisematerial = BlockLooks::Solid("SpinCounterClockwise", BlockLooks::SPIN_COUNTER_CLOCKWISE);
    float spinRatio = 2;  // degrees per frame

    // Taken when the scene starts.
    MeshRenderer* meshRenderer = nullptr;
    Ref<UnitMovement> unitOnTop;

    void Start() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    void SetRotationType(RotationType newType);

private:
    void RefreshLook();
    Routine SpinIcon();
};

}  // namespace pobbin
