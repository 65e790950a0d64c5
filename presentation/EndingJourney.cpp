#include "presentation/EndingJourney.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Gamepad.hpp"
#include "platform/Input.hpp"
#include "platform/KeyCode.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

namespace {
constexpr float FADE = 0.08f;  // of the screen's height
}

float EndingJourney::Duration() const {
    const float legs = hops.size() > 1 ? static_cast<float>(hops.size() - 1) : 0;
    return legs * (hopSeconds + restSeconds) + lingerSeconds;
}

void EndingJourney::Update() {
    if (finished_) return;
    // The first update comes before the first frame is drawn; the second, after.
    if (++updates_ == 1 && onBegun) onBegun();
    if (updates_ == 2) {
        for (Ref<SceneObject>& part : drawnOnceFirst)
            if (part) part->SetActive(false);
        drawnOnceFirst.clear();
    }
    // A skip shows the card a frame later, so the press that skipped never reaches the card too.
    if (skipped_) {
        Finish();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::East)) {
        skipped_ = true;
        return;
    }
    elapsed_ += Time::unscaledDeltaTime;
    if (credits) {
        credits->SetAnchoredPosition(credits->anchoredPosition() + Vector2{0, creditsSpeed * Time::unscaledDeltaTime});
        FadeCredits();
    }
    if (hero && hops.size() > 1) {
        // Each leg: a hop of hopSeconds on an arc, then a rest on the cube it lands on.
        const float leg = hopSeconds + restSeconds;
        const std::size_t last = hops.size() - 1;
        const std::size_t i = std::min(static_cast<std::size_t>(elapsed_ / leg), last);
        Vector3 at = hops[i];
        if (i < last) {
            const float f = std::min((elapsed_ - static_cast<float>(i) * leg) / hopSeconds, 1.0f);
            at = hops[i] + (hops[i + 1] - hops[i]) * f + Vector3{0, hopHeight * std::sin(f * 3.14159265f), 0};
        }
        hero->transform().SetPosition(at);
    }
    if (elapsed_ >= Duration()) Finish();
}

// A line shows while it is between the path and the top of the screen, fading at both ends.
void EndingJourney::FadeCredits() {
    if (Screen::height <= 0) return;
    for (Transform* child : credits->transform().children()) {
        Text* line = child->gameObject().GetComponent<Text>();
        if (!line) continue;
        const std::array<Vector2, 4> c = RectTransform::Of(child->gameObject()).GetWorldCorners();
        const float y = (c[0].y + c[1].y) / 2 / static_cast<float>(Screen::height);
        const float in = std::clamp((y - creditsFrom) / FADE, 0.0f, 1.0f), out = std::clamp((0.97f - y) / FADE, 0.0f, 1.0f);
        line->color.a = std::min(in, out);
    }
}

void EndingJourney::Finish() {
    if (finished_) return;
    finished_ = true;
    if (journey) journey->SetActive(false);
    if (onFinished) onFinished();
}

}  // namespace pobbin
