#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;

// The overlay on a world that is not open: a lock, and either how many medals are still missing or,
// for a world opened but not yet announced, a prompt to tap it open.
class LockScreen : public Component {
public:
    // Authored.
    float highYPos = 90;
    float pumpScale = 1.3f;
    float fadeScale = 0.4f;
    float fadeDuration = 0.25f;
    RectTransform* lockAnchor = nullptr;
    Image* lockRenderer = nullptr;
    Text* collectCountDisplay = nullptr;
    Ref<SceneObject> panel, tapTextDisplay;
    std::shared_ptr<Sprite> lockIconSprite, unlockIconSprite;
    CanvasGroup* canvasGroup = nullptr;
    std::function<void()> lockSFX;

    void FadeIn(int count, bool showText);
    void FadeOut();
    void ChangeLockSprite(bool locked, bool punchScale);
    // Whether the overlay covers the page (fully or on its way there).
    bool shown() const { return shown_; }

private:
    void FadeTo(float alpha);
    bool shown_ = false;
};

}  // namespace pobbin
