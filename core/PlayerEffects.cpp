#include "core/PlayerEffects.hpp"

#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace pobbin {

void PlayerEffects::PlaceSmoke() {
    if (smokeEffect.empty() || !Resources::HasPrefab(smokeEffect)) return;
    SceneObject* smoke = Object::Instantiate(smokeEffect);
    if (!smoke) return;
    smoke->transform().SetPosition(transform().position());  // the template's rotation stays
    // Particles start where the puff stands, so they are let go only once it is in place.
    for (ParticleSystem* ps : smoke->GetComponentsInChildren<ParticleSystem>()) ps->Play();
}

}  // namespace pobbin
