#include "presentation/SongBannerPlacement.hpp"

#include "audio/MusicInfoDisplay.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/SongBannerSpot.hpp"
#include "presentation/TallScreenLayout.hpp"

namespace pobbin {
namespace {
constexpr Vector2 USUAL_SIZE{420, 96};  // its words at 32 and 28 units: the art direction's floor for labels
constexpr float HIDDEN_OFFSET = 80;     // how far short of its place it waits, faded out
}  // namespace

void SongBannerPlacement::Use(SongBannerSpot* spot) {
    spot_ = spot;
    placedTall_.reset();
}

void SongBannerPlacement::Apply() {
    const bool tall = TallScreenLayout::ScreenIsTall();
    const bool forSpot = static_cast<bool>(spot_);
    if ((placedTall_ == tall && placedForSpot_ == forSpot) || !scaler || !banner) return;
    placedTall_ = tall;
    placedForSpot_ = forSpot;
    // Scaled as the scene's own cards are: by the width upright, as the upright HUD is, so its words
    // read as large as they do wide; by the height wide.
    scaler->referenceResolution = tall ? Vector2{720, 1280} : Vector2{1280, 720};
    const bool spread = !tall && onScreenControls && !forSpot;
    scaler->screenMatchMode = spread ? CanvasScaler::ScreenMatchMode::Expand : CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler->SetMatchWidthOrHeight(tall ? 0 : 1);
    SongBannerSpot* spot = spot_.Get();
    banner->SetActive(!spot || !spot->quiet);
    if (canvas) canvas->sortingOrder = spot && spot->sortingOrder ? *spot->sortingOrder : sortingOrder;
    const std::optional<SongBannerSpot::Place> own = spot ? (tall ? spot->tall : spot->wide) : std::nullopt;
    atSpotPlace_ = own.has_value();
    if (!own) return PlaceUsual(tall);
    FollowSpotScale();

    const Vector2 corner{own->right ? 1.0f : 0.0f, 1};
    RectTransform& r = RectTransform::Of(*banner);
    r.SetSizeDelta({own->width, own->height});
    r.SetAnchors(corner, corner);
    r.SetPivot(corner);
    r.SetAnchoredPosition({r.anchoredPosition().x, -own->down});
    if (auto* display = banner->GetComponent<MusicInfoDisplay>()) display->hidePosition = own->right ? HIDDEN_OFFSET : -HIDDEN_OFFSET;
}

void SongBannerPlacement::FollowSpotScale() {
    SongBannerSpot* spot = spot_.Get();
    const CanvasScaler* like = spot ? spot->scaledAs.Get() : nullptr;
    if (!atSpotPlace_ || !like || !scaler) return;
    if (scaler->referenceResolution.x != like->referenceResolution.x || scaler->referenceResolution.y != like->referenceResolution.y)
        scaler->referenceResolution = like->referenceResolution;
    scaler->screenMatchMode = like->screenMatchMode;
    if (scaler->matchWidthOrHeight() != like->matchWidthOrHeight()) scaler->SetMatchWidthOrHeight(like->matchWidthOrHeight());
}

void SongBannerPlacement::PlaceUsual(bool tall) {
    const bool centred = tall || onScreenControls;
    const Vector2 corner = centred ? Vector2{0.5f, 0} : Vector2{0, 0};
    RectTransform& r = RectTransform::Of(*banner);
    r.SetSizeDelta(USUAL_SIZE);
    r.SetAnchors(corner, corner);
    r.SetPivot(corner);
    // Only the height: the banner's own slide owns its place across.
    const float lift = !tall ? wideLift : onScreenControls ? aboveControlsLift : tallLift;
    r.SetAnchoredPosition({r.anchoredPosition().x, lift});
    if (auto* display = banner->GetComponent<MusicInfoDisplay>()) display->hidePosition = -HIDDEN_OFFSET;
}

}  // namespace pobbin
