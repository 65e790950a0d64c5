#include "content/ContrastMarks.hpp"

#include "mechanics/BlockLooks.hpp"
#include "mechanics/EventBlockWarp.hpp"
#include "mechanics/SwapperBlock.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

namespace {
constexpr float CELL = 2;
const Color MARK = Color(1, 1, 1, 0.95f);

// A shape a hair above the block's icon, so it draws over it.
SpriteRenderer* Mark(SceneObject& block, const char* shape, float size) {
    SpriteRenderer* mark = BlockLooks::AddTopIcon(block, shape, MARK);
    mark->size = {CELL * size, CELL * size};
    Transform& t = mark->transform();
    const Vector3 at = t.localPosition();
    t.SetLocalPosition({at.x, at.y + 0.02f, at.z});
    mark->gameObject().name = "Contrast mark";
    return mark;
}
}  // namespace

void ContrastMarks::MarkWarp(EventBlockWarp& warp) {
    const std::pair<SceneObject*, const char*> groups[] = {
        {warp.groupRed, "ring"}, {warp.groupGreen, "cross"}, {warp.groupBlue, "tile"}};
    for (auto [group, shape] : groups) {
        if (!group) continue;
        // Under the group's icon, so it shows and hides with the pair's colour.
        Mark(warp.gameObject(), shape, 0.34f)->transform().SetParent(&group->transform(), true);
    }
}

void ContrastMarks::MarkSwapper(SceneObject& block, SwapGroup group) {
    Mark(block, group == SwapGroup::Red ? "ring" : "tile", 0.42f);
}

}  // namespace pobbin
