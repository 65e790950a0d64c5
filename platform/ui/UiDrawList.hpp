#pragma once
#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Vector2.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RichText.hpp"

namespace pobbin {

class Translations;

class Sprite;

// What a backend needs to draw the user interface, without knowing any component.
// All positions are screen pixels from the lower-left corner, y upwards.

struct UiVertex {
    Vector2 position;
    Vector2 uv;  // 0..1 across the sprite, v upwards (0 is the sprite's bottom row)
};

// An image. `triangles` is the finished geometry (already cut to the fill), three vertices per
// triangle; corners and the fill fields are there for backends that prefer to cut themselves.
struct UiQuad {
    std::array<Vector2, 4> corners;  // lower-left, upper-left, upper-right, lower-right
    Color color;                     // the image colour with the canvas groups' opacity applied
    std::string spriteName;          // empty: a flat colour
    std::shared_ptr<const Sprite> sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    std::vector<UiVertex> triangles;
};

// A text label: coloured runs laid out together inside the rectangle.
struct UiText {
    std::array<Vector2, 4> corners;  // lower-left, upper-left, upper-right, lower-right
    float fontSize = 0;              // pixels
    UiAlignment alignment = UiAlignment::UpperLeft;
    bool wrap = true;
    std::vector<TextRun> runs;  // colours with opacity applied; "\n" breaks lines
};

using UiDrawCommand = std::variant<UiQuad, UiText>;

// One root canvas's commands in draw order (back to front).
struct UiCanvasDraw {
    bool followsCamera = false;             // drawn after the 3D scene of `camera`, before overlays
    const SceneObject* camera = nullptr;
    float planeDistance = 0;
    int sortingOrder = 0;
    float scaleFactor = 1;
    const Translations* translations = nullptr;  // the language labels are shown in; none: as written
    std::vector<UiDrawCommand> commands;
};

struct UiDrawList {
    std::vector<UiCanvasDraw> canvases;  // back to front
    std::size_t commandCount() const;
};

// Lays out and walks every enabled root canvas. Inactive objects, disabled graphics and fully
// transparent items are left out; labels are shown in the language of `translations`.
UiDrawList CollectUiDrawList(const Translations* translations = nullptr);

// Geometry of an image for a rectangle (own units) and a placement map; used by CollectUiDrawList.
std::vector<UiVertex> BuildImageTriangles(const Rect& rect, const float placement[6], bool filled, FillMethod method,
                                          float amount, int origin, bool clockwise);

}  // namespace pobbin
