#include "mechanics/BlockLooks.hpp"

#include "platform/SceneObject.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

namespace {
constexpr float CELL = 2.0f;
// Just above the top face, so the picture never fights with the block's own surface.
constexpr float ICON_LIFT = 1.02f;
}  // namespace

Material BlockLooks::Solid(const std::string& name, Color color) { return Material(name, color); }

Material BlockLooks::Ghost(const std::string& name, Color color) {
    Material m(name, Color{color.r, color.g, color.b, 0.3f});
    m.transparent = true;
    m.unlit = true;
    return m;
}

SpriteRenderer* BlockLooks::AddTopIcon(SceneObject& block, const std::string& sprite, Color tint) {
    SceneObject* icon = SceneObject::Create("Icon", &block.transform());
    icon->transform().SetLocalPosition({0, ICON_LIFT, 0});
    icon->transform().SetLocalEulerAngles({90, 0, 0});
    auto* r = icon->AddComponent<SpriteRenderer>(sprite, tint);
    r->size = {CELL * 0.8f, CELL * 0.8f};
    return r;
}

MeshRenderer* BlockLooks::AddCellMesh(SceneObject& block, const Material& material) {
    // On a child, so the scale that makes the unit mesh one cell wide leaves the block's collider alone.
    SceneObject* look = SceneObject::Create("Mesh", &block.transform());
    look->transform().SetLocalScale({CELL, CELL, CELL});
    return look->AddComponent<MeshRenderer>(MeshFactory::BevelledCube(), material);
}

}  // namespace pobbin
