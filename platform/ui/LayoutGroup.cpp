/*
 * Arranges a group's active children as one block, in a grid or a line. Arrange collects the
 * children, measures the block with its gaps, lets BlockOffset align it inside the padding, then
 * hands each child to Place, which writes anchors, size and anchored position. Offsets run
 * downwards from the group's upper-left corner until Place turns them into upward y.
 */
#include "platform/ui/LayoutGroup.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

namespace {
std::vector<RectTransform*> ActiveChildren(const SceneObject& group) {
    std::vector<RectTransform*> out;
    for (Transform* child : group.transform().children())
        if (child->gameObject().activeSelf()) out.push_back(&RectTransform::Of(child->gameObject()));
    return out;
}
}  // namespace

// The anchored position belongs to the pivot, so the corner is shifted by the pivot's share of the
// size and y is negated. A 100 by 40 child with a centred pivot at x 10, yDown 20 gets (60, -40).
void LayoutGroup::Place(RectTransform& child, float x, float yDown, const Vector2& size) {
    const Vector2 topLeft{0, 1};
    if (child.anchorMin() != topLeft || child.anchorMax() != topLeft) child.SetAnchors(topLeft, topLeft);
    child.SetSizeDelta(size);
    const Vector2& pv = child.pivot();
    child.SetAnchoredPosition({x + pv.x * size.x, -(yDown + (1 - pv.y) * size.y)});
}

// The vertical factor counts from the bottom, hence 1 - f.y for a downward offset.
Vector2 LayoutGroup::BlockOffset(const Rect& area, const Vector2& blockSize) const {
    Vector2 f = AlignmentFactors(childAlignment);
    return {(area.width - blockSize.x) * f.x, (area.height - blockSize.y) * (1 - f.y)};
}

void GridLayout::Arrange() {
    std::vector<RectTransform*> children = ActiveChildren(gameObject());
    if (children.empty()) return;
    Rect own = RectTransform::Of(gameObject()).rect();
    Rect area(0, 0, own.width - padding.left - padding.right, own.height - padding.top - padding.bottom);
    int n = static_cast<int>(children.size());
    int cols = columnCount;
    if (cols <= 0) {
        float step = cellSize.x + spacing.x;
        // A row has one gap fewer than columns, so one gap is added to the width: 320 with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3 columns.
        cols = step > 0 ? static_cast<int>(std::floor((area.width + spacing.x) / step)) : 1;
    }
    // Having no more columns than children lets a short single row be aligned by its real width.
    cols = std::clamp(cols, 1, n);
    int rows = (n + cols - 1) / cols;
    Vector2 block{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 offset = BlockOffset(area, block);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        Place(*children[static_cast<std::size_t>(i)], padding.left + offset.x + col * (cellSize.x + spacing.x),
              padding.top + offset.y + row * (cellSize.y + spacing.y), cellSize);
    }
}

void RowLayout::Arrange() {
    std::vector<RectTransform*> children = ActiveChildren(gameObject());
    if (children.empty()) return;
    Rect own = RectTransform::Of(gameObject()).rect();
    Rect area(0, 0, own.width - padding.left - padding.right, own.height - padding.top - padding.bottom);
    std::vector<Vector2> sizes;
    Vector2 block{0, 0};
    for (RectTransform* c : children) {
        // Sizes are read before the first Place call, which replaces anchors and sizeDelta; a
        // stretched child ends up with its current extent as a plain size.
        Vector2 s = c->size();
        sizes.push_back(s);
        if (vertical) {
            block.y += s.y;
            block.x = std::max(block.x, s.x);
        } else {
            block.x += s.x;
            block.y = std::max(block.y, s.y);
        }
    }
    float gaps = spacing * static_cast<float>(children.size() - 1);
    (vertical ? block.y : block.x) += gaps;
    Vector2 offset = BlockOffset(area, block);
    float along = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2& s = sizes[i];
        float x = vertical ? (block.x - s.x) * 0.5f : along;
        float y = vertical ? along : (block.y - s.y) * 0.5f;
        Place(*children[i], padding.left + offset.x + x, padding.top + offset.y + y, s);
        along += (vertical ? s.y : s.x) + spacing;
    }
}

}  // namespace pobbin
