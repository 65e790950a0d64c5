/*
 * Stretches and turns a flat image so that it joins two anchors. Setting the anchors lays the line
 * out at once, and LateUpdate repeats this when either anchor's transform reports a change.
 */
#include "stages/PathLine.hpp"

#include <cmath>

#include "platform/Quaternion.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

void PathLine::TakeOwnParts() {
    rectTransform_ = &RectTransform::Of(gameObject());
    image_ = GetComponent<Image>();
    ySize_ = rectTransform_->sizeDelta().y;
}

void PathLine::Start() { TakeOwnParts(); }

void PathLine::SetAnchorPoints(RectTransform* anchor1, RectTransform* anchor2) {
    anchor1_ = anchor1;
    anchor2_ = anchor2;
    // Start may not have run yet, and Layout does nothing without the rect transform.
    TakeOwnParts();
    Layout();
}

void PathLine::ResetAnchorPoints() {
    anchor1_ = nullptr;
    anchor2_ = nullptr;
}

void PathLine::LateUpdate() {
    if (!anchor1_ || !anchor2_) return;
    if (anchor1_->transform().hasChanged || anchor2_->transform().hasChanged) Layout();
}

void PathLine::Layout() {
    if (!anchor1_ || !anchor2_ || !rectTransform_) return;
    const Vector2 from = anchor1_->anchoredPosition(), to = anchor2_->anchoredPosition();
    const float dx = to.x - from.x, dy = to.y - from.y;
    rectTransform_->SetAnchors(anchor1_->anchorMin(), anchor1_->anchorMax());
    // With the pivot at the middle of the left edge, the line grows and turns about the first
    // anchor.
    rectTransform_->SetPivot({0, 0.5f});
    rectTransform_->SetAnchoredPosition(from);
    // Anchors at (0, 0) and (3, 4) give a length of 5 and a turn of about 53 degrees; the
    // thickness stays as read.
    rectTransform_->SetSizeDelta({std::hypot(dx, dy), ySize_});
    constexpr float DEGREES = 57.29578f;
    transform().SetLocalRotation(Quaternion::Euler(0, 0, std::atan2(dy, dx) * DEGREES));
    if (image_) image_->color = targetLocked && targetLocked() ? disabledColor : baseColor;
}

}  // namespace pobbin
