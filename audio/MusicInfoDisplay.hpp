#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Sequence.hpp"

namespace pobbin {

class CanvasGroup;
class GameEvent;
class RectTransform;
class Text;

// The song banner: slides in with the title and artist of each new song, holds, and slides out.
// It moves on real time, so it also shows while the game is paused. With a fade group it fades in
// and out as it slides, so a banner caught half way is never a blank end of a card without its words.
class MusicInfoDisplay : public Component {
public:
    float holdDuration = 3.5f;
    float slideDuration = 0.35f;
    float hidePosition = -560;  // horizontal anchored position of the hidden banner
    Ref<Text> songTitleDisplay;
    Ref<Text> artistsTitleDisplay;
    Ref<CanvasGroup> fade;  // optional: the banner's opacity follows its slide
    Sequence sequence;

    void Awake() override;
    void Start() override;

    // The response to the song event: fills the labels from its song and shows the banner.
    void UpdateDisplay(GameEvent& audioGameEvent);
    void ShowDisplay(bool hold);
    void HideDisplay();

private:
    void SlideTo(Sequence& seq, float x, float alpha);
    RectTransform* rect_ = nullptr;
};

}  // namespace pobbin
