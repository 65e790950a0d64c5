#pragma once
#include <optional>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class Canvas;
class CanvasScaler;
class SceneObject;
class SongBannerSpot;

// Keeps the song banner where it covers nothing, again whenever the screen turns. Wide it rests in
// the lower left corner scaled by the height, or, with on-screen controls, at the bottom's centre
// between them. Upright it is scaled by the width, as the upright HUD is, and sits at the bottom's
// centre, high enough to clear the page's dots, or, with on-screen controls, above the pad and the
// jump button, which leave no room for it between them. A scene with a spot of its own
// (SongBannerSpot) has the banner there, or not at all, while it shows.
class SongBannerPlacement : public Component {
public:
    Ref<CanvasScaler> scaler;
    Ref<Canvas> canvas;
    int sortingOrder = 50;  // over the menus' canvases
    Ref<SceneObject> banner;
    bool onScreenControls = false;
    float wideLift = 16;  // canvas units above the bottom edge
    float tallLift = 80;
    float aboveControlsLift = 330;

    void Start() override { Apply(); }
    void Update() override {
        FollowSpotScale();
        Apply();
    }
    // The spot of the scene that has just started; its end gives the banner its usual place back.
    void Use(SongBannerSpot* spot);

private:
    void Apply();
    void PlaceUsual(bool tall);
    void FollowSpotScale();
    std::optional<bool> placedTall_;
    Ref<SongBannerSpot> spot_;
    bool placedForSpot_ = false;
    bool atSpotPlace_ = false;  // the banner is scaled as the spot's canvas is
};

}  // namespace pobbin
