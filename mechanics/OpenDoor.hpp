#pragma once
#include <string>

#include "mechanics/BlockSounds.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class BoxCollider;
class ParticleSystem;

// A door whose shield falls away once every pickable item of the stage has been collected.
class OpenDoor : public Component {
public:
    static constexpr float SHIELD_FADE_SECONDS = 1;

    Ref<BoxCollider> boxCollider;  // what blocks the way while the door is shut
    Ref<ParticleSystem> particle;
    Ref<ParticleSystem> particalEssenceLight;
    Ref<ParticleSystem> particalEssenceDark;
    Ref<SceneObject> shield;
    std::string openSFX = "door";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder

    void Start() override;
    void RemoveShield();
    // Undo: shut again, as before its last item was collected.
    void CloseShield();

private:
    Vector3 shieldScale_{1, 1, 1};
};

}  // namespace pobbin
