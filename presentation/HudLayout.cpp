/*
 * Measures the HUD cards in canvas units, picks the wide or the stacked arrangement and pins the
 * cards to the top corners. Apply records the screen size it worked for, which Update compares
 * with the current one, and leaves stacked_ and two lower edges behind. FreeAreas turns those
 * edges into screen fractions, so its answer is only as fresh as the last Apply.
 */
#include "presentation/HudLayout.hpp"

#include <algorithm>

#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

namespace {
constexpr Vector2 TOP_LEFT{0, 1}, TOP_RIGHT{1, 1};
}

void HudLayout::Start() { Apply(); }

void HudLayout::Update() {
    const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    if (screen.x != laidOutFor_.x || screen.y != laidOutFor_.y) Apply();
}

// Screen pixels divided by the scaler's factor: 2560 pixels at a factor of 2 are 1280 units.
// Without a scaler, a pixel is a unit.
Vector2 HudLayout::CanvasSize() const {
    const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFactorFor(screen) : 1;
    return {screen.x / scale, screen.y / scale};
}

// A card that isn't set measures 0, though the gaps around it still count.
float HudLayout::Width(const Ref<SceneObject>& card) const { return card ? RectTransform::Of(*card).sizeDelta().x : 0; }
float HudLayout::Height(const Ref<SceneObject>& card) const { return card ? RectTransform::Of(*card).sizeDelta().y : 0; }

void HudLayout::Place(const Ref<SceneObject>& card, Vector2 anchor, Vector2 position) {
    if (!card) return;
    RectTransform& rt = RectTransform::Of(*card);
    // Anchors and pivot share one corner, so position is the offset between the canvas's corner
    // and the card's own; a negative y moves down.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(position);
}

void HudLayout::Apply() {
    laidOutFor_ = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    const Vector2 canvas = CanvasSize();
    const float buttons = Width(pause) + gap + Width(tutorial);
    const float titleRow = std::max(Height(title), Height(pause));
    // The wide band: title, then the counters beside the buttons, with the medal panel under them.
    const float band = margin + Width(title) + gap + Width(counters) + gap + buttons + margin;
    stacked_ = canvas.x < band;
    Place(title, TOP_LEFT, {margin, -20});
    Place(pause, TOP_RIGHT, {-margin, -20});
    Place(tutorial, TOP_RIGHT, {-margin - Width(pause) - gap, -20});
    if (!stacked_) {
        Place(counters, TOP_RIGHT, {-margin - buttons - gap, -20});
        Place(medalPanel, TOP_RIGHT, {-margin, -20 - Height(counters) - gap});
        stackBottom_ = 20 + std::max(Height(title), Height(counters) + gap + Height(medalPanel));
        aboveMedalBottom_ = 20 + std::max(titleRow, Height(counters));
        return;
    }
    // Stacked: the counters under the title, the medal panel beside them when both fit, else under.
    float y = 20 + titleRow + gap;
    Place(counters, TOP_LEFT, {margin, -y});
    const bool sideBySide = margin + Width(counters) + gap + Width(medalPanel) + margin <= canvas.x;
    aboveMedalBottom_ = y + Height(counters);
    // The panel drops a row only when it can't share one. With a title row of 60 and counters of
    // 50, y goes from 96 to 162.
    if (!sideBySide) y += Height(counters) + gap;
    Place(medalPanel, TOP_RIGHT, {-margin, -y});
    stackBottom_ = y + std::max(sideBySide ? Height(counters) : 0.0f, Height(medalPanel));
}

bool HudLayout::ControlsShown() const {
    return std::any_of(controls.begin(), controls.end(), [](const Ref<SceneObject>& c) { return c && c->activeSelf(); });
}

std::vector<ScreenArea> HudLayout::FreeAreas() const {
    std::vector<ScreenArea> areas;
    const Vector2 canvas = CanvasSize();
    if (canvas.x <= 0 || canvas.y <= 0) return areas;
    // In the wide band the pad and the jump button sit in the lower corners, beside the stage.
    const float bottom = stacked_ && ControlsShown() ? controlsTop : margin;
    // Drops an area with no height or width left. On a 1280 by 720 canvas, a side of 24 gives left
    // 0.01875 and right 0.98125.
    auto add = [&](float top, float side) {
        if (top + bottom < canvas.y && 2 * side < canvas.x)
            areas.push_back({side / canvas.x, bottom / canvas.y, 1 - side / canvas.x, 1 - top / canvas.y});
    };
    add(stackBottom_ + margin, margin);
    // Centred, so the stage stays in the middle of the window.
    add(aboveMedalBottom_ + margin, margin + Width(medalPanel) + gap);
    return areas;
}

}  // namespace pobbin
