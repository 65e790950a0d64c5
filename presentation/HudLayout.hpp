#pragma once
#include <optional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class SceneObject;

// Part of the screen, in fractions of its width and height from the lower left.
struct ScreenArea {
    float left = 0, bottom = 0, right = 1, top = 1;
    bool operator==(const ScreenArea&) const = default;
};

// Places the stage HUD's cards for the window's shape. A wide window keeps them in one band along
// the top (title left, counters and medal panel right); a narrow one (a phone held upright) stacks
// them in rows so none covers another, and leaves the stage the space between the lowest card and
// the on-screen controls. Laid out again whenever the window changes size.
class HudLayout : public Component {
public:
    // Authored: the cards' holders, each anchored at the top of the canvas.
    Ref<SceneObject> title, counters, medalPanel, pause, tutorial;
    // The on-screen control layouts; while one is shown, the stage keeps above its top.
    std::vector<Ref<SceneObject>> controls;
    float controlsTop = 300;  // canvas units from the bottom, the pad's top and a little air
    float margin = 24, gap = 16;

    void Start() override;
    void Update() override;
    void Apply();

    bool stacked() const { return stacked_; }
    // Where the stage may be drawn, above the on-screen controls when the cards are stacked: the
    // whole width under the lowest card, or the middle under the other cards, clear of the medal
    // panel's columns. The framing takes whichever shows the stage larger; none fit, none is given.
    std::vector<ScreenArea> FreeAreas() const;

private:
    Vector2 CanvasSize() const;
    float Width(const Ref<SceneObject>& card) const;
    float Height(const Ref<SceneObject>& card) const;
    void Place(const Ref<SceneObject>& card, Vector2 anchor, Vector2 position);
    bool ControlsShown() const;

    Vector2 laidOutFor_{-1, -1};
    bool stacked_ = false;
    float stackBottom_ = 0;  // canvas units from the top
    float aboveMedalBottom_ = 0;  // the same for every card but the medal panel
};

}  // namespace pobbin
