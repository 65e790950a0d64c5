#pragma once
#include <functional>

#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class Image;
class RectTransform;

// An interface line from one anchor to another (two stage buttons of a world page): it grows from
// its left edge at the first anchor, turns towards the second and spans the distance between them.
// Both anchors and the line share one parent, so their anchored positions are comparable.
class PathLine : public Component {
public:
    // Authored.
    Color baseColor = Color::White();
    Color disabledColor = Color(1, 1, 1, 0.35f);
    // Whether the stage the line leads to is locked; unset, it never is.
    std::function<bool()> targetLocked;

    void Start() override;
    void LateUpdate() override;
    void SetAnchorPoints(RectTransform* anchor1, RectTransform* anchor2);
    void ResetAnchorPoints();
    // Lays the line out and tints it by the target's lock. Stage buttons are reused from world to
    // world, so the tint follows the lock both ways.
    void Layout();

    RectTransform* anchor1() const { return anchor1_; }
    RectTransform* anchor2() const { return anchor2_; }
    float ySize() const { return ySize_; }

private:
    void TakeOwnParts();

    RectTransform* anchor1_ = nullptr;
    RectTransform* anchor2_ = nullptr;
    RectTransform* rectTransform_ = nullptr;
    Image* image_ = nullptr;
    float ySize_ = 0;
};

}  // namespace pobbin
