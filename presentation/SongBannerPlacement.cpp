#include "presentation/SongBannerPlacement.hpp"

#include "platform/SceneObject.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/TallScreenLayout.hpp"

namespace pobbin {

void SongBannerPlacement::Apply() {
    const bool tall = TallScreenLayout::ScreenIsTall();
    if (placedTall_ == tall || !scaler || !banner) return;
    placedTall_ = tall;
    const bool centred = tall || onScreenControls;
    if (tall) {
        // Scaled by the width, as the upright HUD is, so its words read as large as they do wide.
        scaler->referenceResolution = {720, 1280};
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        scaler->SetMatchWidthOrHeight(0);
    } else {
        scaler->referenceResolution = {1280, 720};
        scaler->screenMatchMode = centred ? CanvasScaler::ScreenMatchMode::Expand : CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        scaler->SetMatchWidthOrHeight(1);
    }
    const Vector2 corner = centred ? Vector2{0.5f, 0} : Vector2{0, 0};
    RectTransform& r = RectTransform::Of(*banner);
    r.SetAnchors(corner, corner);
    r.SetPivot(corner);
    // Only the height: the banner's own slide owns its place across.
    const float lift = !tall ? wideLift : onScreenControls ? aboveControlsLift : tallLift;
    r.SetAnchoredPosition({r.anchoredPosition().x, lift});
}

}  // namespace pobbin
