#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/render/Material.hpp"

namespace pobbin {

class BoxCollider;
class MeshRenderer;

// The two colour groups of swapping blocks; one of them is solid at a time.
enum class SwapGroup : std::int32_t { Red = 0, Blue = 1 };

// A block of one colour group: solid and bright while its group is active, see-through and without a
// collider (a hole) while it is not.
class SwapperBlock : public Component {
public:
    // Authored. Left unnamed, the looks follow the group's colour.
    SwapGroup swapGroup = SwapGroup::Red;
    Material onMaterial;
    Material offMaterial;

    // Taken when the component is created.
    BoxCollider* boxCollider = nullptr;
    MeshRenderer* meshRenderer = nullptr;

    void Awake() override;
    void SetActivation(bool active);
};

}  // namespace pobbin
