#pragma once
#include <string>

#include "core/IControllable.hpp"
#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class ParticleSystem;
class MeshRenderer;
class BoxCollider;

// Holds the hero once, then crumbles when the hero has landed elsewhere: the cell becomes a hole.
class EventBlockBreak : public Component, public IEventBlock {
public:
    static constexpr float REMOVE_DELAY = 4.0f;  // seconds the effects get before the block goes

    // Authored.
    ParticleSystem* breakFX = nullptr;  // may be absent
    std::string shatterSFX = "shatter";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    // Taken when the scene starts.
    MeshRenderer* meshRenderer = nullptr;
    BoxCollider* boxCollider = nullptr;

    void Start() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    bool broken() const { return broken_; }

private:
    bool broken_ = false;
};

}  // namespace pobbin
