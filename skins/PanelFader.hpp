#pragma once
#include "platform/Component.hpp"
#include "platform/Tween.hpp"

namespace pobbin {

class CanvasGroup;

// Fades a whole panel in or out; it takes pointer rays (and, when asked, input) only while shown.
class PanelFader : public Component {
public:
    // Authored.
    float fadeDuration = 0.25f;
    bool checkInteractable = true;
    CanvasGroup* canvasGroup = nullptr;  // its own object's when unset

    void ShowPanel() { Fade(1); }
    void HidePanel() { Fade(0); }
    bool shown() const { return direction_ == 1; }
    void Start() override;

private:
    void Fade(int direction);
    CanvasGroup* Group();
    int direction_ = 0;
    Tween fade_;
};

}  // namespace pobbin
