#pragma once
#include "platform/Ref.hpp"
#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"

namespace pobbin {

class RectTransform;

// A value in a range, set by dragging across the slider's rectangle (left = minimum) or by left and
// right navigation while selected. The fill and handle rectangles, when set, follow the value.
class Slider : public Selectable, public IDragHandler, public IMoveHandler {
public:
    CallbackList<float> onValueChanged;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    // stretched from the left edge to the value
    Ref<RectTransform> handleRect;  // placed at the value
    float keyboardStepFraction = 0.1f;  // of the range, per navigation step (1 for whole numbers)

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A reversed range is put in order (with a log line); the value is clamped into the new range.
    void SetRange(float minValue, float maxValue);

    float value() const { return value_; }
    float normalizedValue() const;
    // Clamps (and rounds for whole numbers); onValueChanged runs when the value actually changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

private:
    float Sanitise(float v) const;
    void SetFromScreen(const PointerEventData& eventData);
    void UpdateVisuals();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace pobbin
