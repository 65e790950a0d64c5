#include "editor/EditorLayout.hpp"

#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

namespace {
constexpr float BUTTON_W = 146, BUTTON_H = 54, STEP_X = 154, STEP_Y = 62;
}

void EditorLayout::Update() {
    const bool tall = Input::screenHeight() > Input::screenWidth();
    if (laidOut_ != static_cast<int>(tall)) Apply(tall);
}

void EditorLayout::Apply(bool tall) {
    laidOut_ = tall;
    const int perRow = tall ? 4 : 8;
    const int rows = (static_cast<int>(buttons.size()) + perRow - 1) / perRow;
    if (scaler) scaler->minimumWidth = tall ? TALL_CANVAS : WIDE_CANVAS;
    if (palette) RectTransform::Of(*palette).SetSizeDelta({perRow * STEP_X, rows * STEP_Y});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        // Anchored at the bar's bottom centre; the first row on top.
        RectTransform::Of(*buttons[i])
            .SetAnchoredPosition({(static_cast<float>(column) - (perRow - 1) / 2.0f) * STEP_X, (rows - 1 - row) * STEP_Y + 4});
        RectTransform::Of(*buttons[i]).SetSizeDelta({BUTTON_W, BUTTON_H});
    }
    if (message) RectTransform::Of(*message).SetAnchoredPosition({0, 22 + rows * STEP_Y});
    if (settings) RectTransform::Of(*settings).SetAnchoredPosition({0, 56 + rows * STEP_Y});
    const float wideY[] = {-18, -60, -92}, tallY[] = {-150, -190, -222};
    for (std::size_t i = 0; i < proofLines.size() && i < 3; ++i) {
        if (!proofLines[i]) continue;
        RectTransform& r = RectTransform::Of(*proofLines[i]);
        r.SetAnchoredPosition({tall ? -20.0f : -190.0f, tall ? tallY[i] : wideY[i]});
        r.SetSizeDelta({tall ? TALL_CANVAS - 40 : 620.0f, r.sizeDelta().y});
    }
}

}  // namespace pobbin
