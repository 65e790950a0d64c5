#pragma once
#include "platform/Component.hpp"
#include "platform/Vector2.hpp"
#include "platform/ui/Rect.hpp"

namespace pobbin {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object, in sibling order, whenever the layout is read (drawing
// and ray tests). Children are anchored to the upper-left corner; their pivots are kept.
class LayoutGroup : public Component {
public:
    Padding padding;
    UiAlignment childAlignment = UiAlignment::UpperLeft;  // where the block of children sits

    virtual void Arrange() = 0;

protected:
    // Puts a child's upper-left corner at (x, y) from the group's upper-left corner (y downwards),
    // with the given size.
    static void Place(RectTransform& child, float x, float yDown, const Vector2& size);
    // Offset of a block of that size inside the padded area for childAlignment.
    Vector2 BlockOffset(const Rect& area, const Vector2& blockSize) const;
};

// Cells of one size in rows, left to right and top to bottom.
class GridLayout : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columnCount = 0;  // 0: as many as fit across the rectangle

    void Arrange() override;
};

// Children one after another along a row (left to right) or a column (top to bottom), each at its
// own size, centred across the row.
class RowLayout : public LayoutGroup {
public:
    bool vertical = false;
    float spacing = 0;

    void Arrange() override;
};

}  // namespace pobbin
