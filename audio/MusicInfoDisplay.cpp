/*
 * Shows the song's title and artist in a panel that slides in and fades up, waits, then slides
 * back out. An audio event fills the texts and starts the show; showing and hiding share one
 * sequence, so each cancels whatever the other left running.
 */
#include "audio/MusicInfoDisplay.hpp"

#include "audio/AudioData.hpp"
#include "core/GameEvent.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void MusicInfoDisplay::Awake() { rect_ = &RectTransform::Of(gameObject()); }

void MusicInfoDisplay::Start() {
    Vector2 p = rect_->anchoredPosition();
    // Only x moves to the hidden position; the layout's own y is kept.
    rect_->SetAnchoredPosition({hidePosition, p.y});
    if (CanvasGroup* group = fade.Get()) group->SetAlpha(0);
}

void MusicInfoDisplay::UpdateDisplay(GameEvent& audioGameEvent) {
    Text* title = songTitleDisplay.Get();
    Text* artist = artistsTitleDisplay.Get();
    if (title && artist) {
        const AudioData* song = audioGameEvent.audio;
        // An event without a song clears the title and leaves the artist line with an empty name.
        title->text = song ? song->SongName : "";
        artist->SetMessage("by {0}", {song ? song->Artist : std::string()});
    }
    ShowDisplay(false);
}

void MusicInfoDisplay::SlideTo(Sequence& seq, float x, float alpha) {
    RectTransform* rect = rect_;
    seq.Then(Tweens::FloatTo(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float v) { rect->SetAnchoredPosition({v, rect->anchoredPosition().y}); }, x, slideDuration));
    // The fade runs alongside the slide for the same duration; without a canvas group the panel
    // only slides.
    if (CanvasGroup* group = fade.Get())
        seq.With(Tweens::FloatTo(
            rect, [group] { return group->alpha(); }, [group](float v) { group->SetAlpha(v); }, alpha, slideDuration));
}

void MusicInfoDisplay::ShowDisplay(bool hold) {
    sequence.Cancel();
    sequence = Sequence::Create(rect_);
    sequence.Unscaled();
    SlideTo(sequence, 0, 1);
    // A held panel gets no wait and no callback, so it stays until HideDisplay or a later
    // ShowDisplay replaces the sequence.
    if (hold) return;
    sequence.Wait(holdDuration);
    // The callback tests its reference because the display may be gone by the time the wait ends.
    sequence.WhenDone([self = Ref<MusicInfoDisplay>(this)] {
        if (self) self->HideDisplay();
    });
}

void MusicInfoDisplay::HideDisplay() {
    sequence.Cancel();
    sequence = Sequence::Create(rect_);
    sequence.Unscaled();
    SlideTo(sequence, hidePosition, 0);
}

}  // namespace pobbin
