/*
 * Once at start, gives each direct child tagged "Ground" a material drawn independently, so
 * neighbours may match; other children keep theirs.
 */
#include "presentation/MaterialChanger.hpp"

#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace pobbin {

void MaterialChanger::Start() {
    if (materials.empty()) return;
    // Both bounds are inclusive, hence the minus one; with an empty list it would wrap round to a
    // huge index, so the return above must come first.
    std::uniform_int_distribution<std::size_t> pick(0, materials.size() - 1);
    for (Transform* child : transform().children()) {
        SceneObject& block = child->gameObject();
        if (block.tag() != "Ground") continue;
        if (auto* renderer = block.GetComponentInChildren<MeshRenderer>()) renderer->material = materials[pick(random_)];
    }
}

}  // namespace pobbin
