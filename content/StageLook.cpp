/*
 * Supplies the materials of a stage and hangs small models (goal marks, switch button, door
 * shield, gem) as children under objects the caller passes in. The materials and models keep no
 * state here, so the order of those calls is free. Only the push arrows go into a shared place,
 * the sprite library, and they need the plain arrows to be there first.
 */
#include "content/StageLook.hpp"

#include <string>

#include "mechanics/BlockLooks.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace pobbin {

Material StageLook::Ground(int column, int row, int level) {
    // Cells that share an edge differ by one in this sum, so they get opposite shades: (2, 3)
    // gives 5, dark, and (3, 3) gives 6, light.
    bool even = (column + row) % 2 == 0;
    if (level == 0) return Material(even ? "GroundLight" : "GroundDark",
                                    even ? Color::FromBytes(140, 204, 118) : Color::FromBytes(112, 182, 102));
    // Higher levels shade from sand towards stone, so heights read without shadows.
    const Color light[] = {Color::FromBytes(240, 214, 160), Color::FromBytes(214, 196, 178),
                           Color::FromBytes(190, 180, 196)};
    // Level 0 has returned above, so level 1 takes entry 0. Level 5 would give 4 and is held at 2,
    // the last colour; a longer table needs a higher cap.
    int i = level - 1 > 2 ? 2 : level - 1;
    Color c = light[i];
    if (!even) c = Color(c.r * 0.92f, c.g * 0.92f, c.b * 0.92f);
    // The name tells the check but not the level: levels 1 and 3 both give "RaisedLight" with
    // different colours.
    return Material(even ? "RaisedLight" : "RaisedDark", c);
}

// A deep violet, a hue no other piece uses, and dark enough to stand out at 3:1 from every world's
// light ground (Starlight's lavender floor hid the pale goal of old); its white star and pale flag
// stand out from it in turn.
Material StageLook::Goal() {
    Material goal("Goal", Color::FromBytes(0x4B, 0x32, 0xB4));
    goal.emission = Color(0.05f, 0.03f, 0.1f);
    return goal;
}

Material StageLook::GoalFlag() {
    Material flag("GoalFlag", Color::FromBytes(196, 178, 255));
    flag.emission = Color(0.12f, 0.08f, 0.22f);
    return flag;
}

Material StageLook::GoalPole() { return Material("GoalPole", Color::FromBytes(250, 250, 255)); }

Material StageLook::Hero() { return Material("Hero", HERO_COLOR); }

Material StageLook::Gem() {
    Material look("Gem", BlockLooks::GEM);
    look.emission = Color(0.08f, 0.16f, 0.3f);
    return look;
}

namespace {
// Half of this is the height of a block's top face above its centre.
constexpr float CELL = 2.0f;
}  // namespace

void StageLook::AddGoalMarks(SceneObject& block) {
    BlockLooks::AddTopIcon(block, "star", Color(1, 1, 1, 0.95f));
    SceneObject* pole = SceneObject::Create("Flag pole", &block.transform());
    pole->transform().SetLocalPosition({0.72f, CELL / 2 + 1.0f, 0.72f});
    pole->transform().SetLocalScale({0.09f, 2.0f, 0.09f});
    pole->AddComponent<MeshRenderer>(MeshFactory::Cylinder(), GoalPole());
    SceneObject* flag = SceneObject::Create("Flag", &block.transform());
    // With a cube one unit wide, the flag's right edge lies at 0.33 + 0.39 = 0.72, on the pole's
    // axis, so the two positions and the flag's width must change together.
    flag->transform().SetLocalPosition({0.33f, CELL / 2 + 1.7f, 0.72f});
    flag->transform().SetLocalScale({0.78f, 0.55f, 0.06f});
    flag->AddComponent<MeshRenderer>(MeshFactory::Cube(), GoalFlag());
}

SceneObject* StageLook::AddSwitchButton(SceneObject& plate) {
    SceneObject* button = SceneObject::Create("Button", &plate.transform());
    // Just above the top face at height 1, provided the plate sits at the block's centre.
    button->transform().SetLocalPosition({0, 1.05f, 0});
    button->transform().SetLocalScale({0.3f, 0.04f, 0.3f});
    BlockLooks::AddCellMesh(*button, BlockLooks::Solid("Plate", BlockLooks::PLATE));
    return button;
}

SceneObject* StageLook::AddDoorShield(SceneObject& door) {
    SceneObject* shield = SceneObject::Create("Shield", &door.transform());
    shield->transform().SetLocalScale({0.9f, 0.9f, 0.25f});
    BlockLooks::AddCellMesh(*shield, BlockLooks::Ghost("Shield", BlockLooks::SHIELD));
    return shield;
}

SceneObject* StageLook::AddGem(SceneObject& item) {
    SceneObject* model = SceneObject::Create("Gem", &item.transform());
    model->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    model->AddComponent<MeshRenderer>(MeshFactory::Gem(), Gem());
    return model;
}

namespace {
// A quarter turn clockwise: what pointed up the picture points right.
Bitmap TurnClockwise(const Bitmap& in) {
    // Width and height swap, so pictures that aren't square fit too.
    Bitmap out(in.height, in.width);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Row 0 is the top. For a picture 3 wide and 2 high, out (1, 0) reads in (0, 0): the
            // top left corner lands top right.
            const std::uint8_t* from = in.At(y, in.height - 1 - x);
            std::copy(from, from + 4, out.At(x, y));
        }
    return out;
}
}  // namespace

void StageLook::RegisterSprites() {
    for (int force = 1; force <= 3; ++force) {
        std::string name = "push-" + std::to_string(force);
        // Repeated calls keep the sprite already registered. A missing plain arrow is passed over,
        // and a later call can still add it.
        if (SpriteLibrary::Has(name)) continue;
        if (const Bitmap* arrow = SpriteLibrary::Find("arrow-" + std::to_string(force)))
            SpriteLibrary::Register(name, TurnClockwise(*arrow));
    }
}

}  // namespace pobbin
