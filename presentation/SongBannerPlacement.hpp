#pragma once
#include <optional>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class CanvasScaler;
class SceneObject;

// Keeps the song banner where it covers nothing, again whenever the screen turns. Wide it rests in
// the lower left corner scaled by the height, or, with on-screen controls, at the bottom's centre
// between them. Upright it is scaled by the width, as the upright HUD is, and sits at the bottom's
// centre, high enough to clear the page's dots, or, with on-screen controls, above the pad and the
// jump button, which leave no room for it between them.
class SongBannerPlacement : public Component {
public:
    Ref<CanvasScaler> scaler;
    Ref<SceneObject> banner;
    bool onScreenControls = false;
    float wideLift = 16;  // canvas units above the bottom edge
    float tallLift = 80;
    float aboveControlsLift = 330;

    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    std::optional<bool> placedTall_;
};

}  // namespace pobbin
