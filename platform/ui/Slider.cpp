/*
 * Holds a number within a range and keeps the fill and handle rectangles in step with it. Drags,
 * presses and navigation steps all end in SetValue, which passes the number through Sanitise,
 * redraws and notifies listeners. SetValueWithoutNotify takes the same path but leaves the
 * listeners out.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

void Slider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::Warning("ui", "slider '" + gameObject().name + "' was given a range that is not a number; ignored");
        return;
    }
    if (minValue > maxValue) {
        Log::Warning("ui", "slider '" + gameObject().name + "' was given a reversed range; it is put in order");
        std::swap(minValue, maxValue);
    }
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
    // SetValue returns early when the value still fits, yet its place in the range may have moved:
    // 1 sits at the end of 0..1 but a quarter along 0..4.
    UpdateVisuals();
}

float Slider::Sanitise(float v) const {
    // NaN or infinity keeps the current value.
    if (!std::isfinite(v)) return value_;
    v = std::clamp(v, min_, max_);
    // Rounding can leave a fractional range, so the result is clamped to the whole numbers inside
    // it: with 0.5..2.6, 2.6 rounds to 3 and comes back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    return v;
}

// A range of zero width gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::SetValue(float v) {
    v = Sanitise(v);
    if (v == value_) return;
    // Stored and drawn before the callbacks run, so a listener that reads value() gets the new
    // number.
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Sanitise(v);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchors({0, 0}, {t, 1});
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({t, 0}, {t, 1});
        // The handle keeps its own width; only its height follows the parent.
        handle->SetSizeDelta({handle->sizeDelta().x, 0});
        handle->SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromScreen(const PointerEventData& eventData) {
    RectTransform::Placement p = RectTransform::ResolveObject(gameObject());
    Vector2 local;
    if (p.rect.width <= 0 || !RectTransform::ScreenToLocal(p, eventData.position, local)) return;
    float t = std::clamp((local.x - p.rect.x) / p.rect.width, 0.0f, 1.0f);
    SetValue(min_ + t * (max_ - min_));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromScreen(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromScreen(eventData);
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!IsInteractable()) return;
    if (eventData.moveDir != MoveDirection::Left && eventData.moveDir != MoveDirection::Right) return;
    float step = wholeNumbers ? 1.0f : (max_ - min_) * keyboardStepFraction;
    SetValue(value_ + (eventData.moveDir == MoveDirection::Right ? step : -step));
    // Only left and right are used up; up and down return above with the event untouched.
    eventData.Use();
}

}  // namespace pobbin
