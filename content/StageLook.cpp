#include "content/StageLook.hpp"

#include <string>

#include "platform/render/Bitmap.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace pobbin {

Material StageLook::Ground(int column, int row, int level) {
    bool even = (column + row) % 2 == 0;
    if (level == 0) return Material(even ? "GroundLight" : "GroundDark",
                                    even ? Color::FromBytes(140, 204, 118) : Color::FromBytes(112, 182, 102));
    // Higher levels shade from sand towards stone, so heights read without shadows.
    const Color light[] = {Color::FromBytes(240, 214, 160), Color::FromBytes(214, 196, 178),
                           Color::FromBytes(190, 180, 196)};
    int i = level - 1 > 2 ? 2 : level - 1;
    Color c = light[i];
    if (!even) c = Color(c.r * 0.92f, c.g * 0.92f, c.b * 0.92f);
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

namespace {
// A quarter turn clockwise: what pointed up the picture points right.
Bitmap TurnClockwise(const Bitmap& in) {
    Bitmap out(in.height, in.width);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* from = in.At(y, in.height - 1 - x);
            std::copy(from, from + 4, out.At(x, y));
        }
    return out;
}
}  // namespace

void StageLook::RegisterSprites() {
    for (int force = 1; force <= 3; ++force) {
        std::string name = "push-" + std::to_string(force);
        if (SpriteLibrary::Has(name)) continue;
        if (const Bitmap* arrow = SpriteLibrary::Find("arrow-" + std::to_string(force)))
            SpriteLibrary::Register(name, TurnClockwise(*arrow));
    }
}

}  // namespace pobbin
