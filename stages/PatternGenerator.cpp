#include "stages/PatternGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/BoxCollider.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace pobbin {

namespace {

// Engine parts a plain block is made of; anything else is a behaviour of the game.
bool IsEnginePart(const Component& c) {
    return dynamic_cast<const Collider*>(&c) || dynamic_cast<const MeshRenderer*>(&c);
}

bool CarriesBehaviour(const SceneObject& o) {
    return std::any_of(o.components().begin(), o.components().end(),
                       [](const std::unique_ptr<Component>& c) { return !IsEnginePart(*c); });
}

// The block's look: its own renderer, or the mesh child the stage builder gives every cell.
MeshRenderer* LookOf(const SceneObject& block) {
    if (auto* own = block.GetComponent<MeshRenderer>()) return own;
    for (Transform* child : block.transform().children())
        if (auto* r = child->gameObject().GetComponent<MeshRenderer>()) return r;
    return nullptr;
}

// Halves go to the even integer, as the checkerboard's positions are read.
long RoundHalfEven(float v) { return std::lrint(v); }

}  // namespace

void PatternGenerator::SetPattern(Material m1, Material m2) {
    material1 = std::move(m1);
    material2 = std::move(m2);
    MakePattern();
}

bool PatternGenerator::UsesSecondMaterial(float x, float z) {
    long s = RoundHalfEven(x) + RoundHalfEven(z);
    long h = s / 2;  // truncated towards zero
    return h % 2 != 0;
}

Color PatternGenerator::AtLevel(Color ground, int level) {
    if (level <= 0) return ground;
    const Color warm = Color::FromBytes(250, 236, 206);
    float t = std::min(0.22f * static_cast<float>(level), 0.66f);
    return Color(ground.r + (warm.r - ground.r) * t, ground.g + (warm.g - ground.g) * t,
                 ground.b + (warm.b - ground.b) * t, ground.a);
}

bool PatternGenerator::IsPatterned(const SceneObject& block) const {
    if (block.name == "EndPortalPrefab" || block.name == "InitialPoint") return false;
    if (keepsOwnLook ? keepsOwnLook(block) : CarriesBehaviour(block)) return false;
    auto* collider = block.GetComponent<BoxCollider>();
    return collider && collider->enabled() && LookOf(block);
}

void PatternGenerator::MakePattern() {
    if (!material1 || !material2) return;
    for (SceneObject* block : Object::FindGameObjectsWithTag("Ground")) {
        if (!IsPatterned(*block)) continue;
        Vector3 p = block->transform().position();
        Material m = UsesSecondMaterial(p.x, p.z) ? *material2 : *material1;
        // A block's centre sits one unit under its top face; levels are two units apart.
        int level = static_cast<int>(std::lround((p.y + 1.0f) / 2.0f));
        m.color = AtLevel(m.color, level);
        LookOf(*block)->material = m;
    }
}

}  // namespace pobbin
