/*
 * Switches a block's collider and material together. Awake has to run before SetActivation, since
 * it finds both components and completes the materials; a missing component is skipped.
 */
#include "mechanics/SwapperBlock.hpp"

#include "mechanics/BlockLooks.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace pobbin {

void SwapperBlock::Awake() {
    boxCollider = GetComponent<BoxCollider>();
    meshRenderer = GetComponentInChildren<MeshRenderer>(true);
    const Color color = swapGroup == SwapGroup::Red ? BlockLooks::SWAP_RED : BlockLooks::SWAP_BLUE;
    // Each look is filled in separately, so a block can author one and derive the other.
    if (onMaterial.name.empty()) onMaterial = BlockLooks::Solid("SwapOn", color);
    if (offMaterial.name.empty()) offMaterial = BlockLooks::Ghost("SwapOff", color);
}

void SwapperBlock::SetActivation(bool active) {
    if (boxCollider) boxCollider->SetEnabled(active);
    if (meshRenderer) meshRenderer->material = active ? onMaterial : offMaterial;
}

}  // namespace pobbin
