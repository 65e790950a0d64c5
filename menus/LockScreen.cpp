/*
 * Shows and hides the lock over a world by fading one canvas group and switching what stands on
 * it: the missing medals' count or the tap prompt. FadeIn and FadeOut set shown_ at once, while
 * the alpha follows over fadeDuration, so callers can rely on shown() before the fade ends.
 * ChangeLockSprite swaps the icon and, when asked to punch, also plays the pump and the sound and
 * takes the prompt away.
 */
#include "menus/LockScreen.hpp"

#include <algorithm>
#include <string>

#include "platform/SceneObject.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void LockScreen::FadeTo(float alpha) {
    CanvasGroup* group = canvasGroup;
    if (!group) return;
    // The overlay takes the pointer only while it shows, so an open world's buttons are reachable.
    group->blocksRaycasts = alpha > 0;
    Tweens::FloatTo(
        this, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, fadeDuration)
        .Unscaled();
}

void LockScreen::FadeIn(int count, bool showText) {
    shown_ = true;
    FadeTo(1);
    if (lockAnchor) lockAnchor->SetAnchoredPosition({0, showText ? highYPos : 0});
    if (showText && collectCountDisplay)
        // The lock counts medals (the world discs are awards of their own, won with Gold).
        collectCountDisplay->SetPluralMessage("Collect {0} more medal to unlock!", "Collect {0} more medals to unlock!",
                                              static_cast<unsigned long>(std::max(count, 0)));
    if (panel) panel->SetActive(showText);
    if (collectCountDisplay) collectCountDisplay->gameObject().SetActive(showText);
    if (tapTextDisplay) tapTextDisplay->SetActive(!showText);
    // Without the punch this returns before the sound and before the prompt is hidden, so the
    // prompt set just above stays.
    ChangeLockSprite(true, false);
}

void LockScreen::FadeOut() {
    shown_ = false;
    FadeTo(0);
    if (collectCountDisplay) collectCountDisplay->text = "";
}

void LockScreen::ChangeLockSprite(bool locked, bool punchScale) {
    if (lockRenderer) lockRenderer->sprite = locked ? lockIconSprite : unlockIconSprite;
    if (!punchScale) return;
    if (lockAnchor) {
        Transform& icon = lockAnchor->transform();
        const Vector3 before = icon.localScale();
        Sequence pump = Sequence::Create(this);
        pump.Then(Tweens::ScaleTo(icon, pumpScale, 0.1f).Eased(Ease::Linear));
        // With the default values the lock jumps to 1.3 in a tenth of a second, then swells slowly
        // to 1.7 over one second.
        pump.Then(Tweens::ScaleTo(icon, pumpScale + fadeScale, 1.0f).Eased(Ease::Linear));
        pump.Unscaled();
        // The callback runs later, so it goes through a Ref and checks that the screen is still
        // there before it puts the old scale back.
        Ref<LockScreen> self = this;
        pump.WhenDone([self, before] {
            if (self && self->lockAnchor) self->lockAnchor->transform().SetLocalScale({before.x, before.y, 1});
        });
    }
    if (lockSFX) lockSFX();
    if (tapTextDisplay) tapTextDisplay->SetActive(false);
}

}  // namespace pobbin
