/*
 * Shows two numbers and a medal, either at once through SetValues or inside a slide through
 * LowerRankingSequence. The slide is the routine Lower: it moves the panel to anchorValue, calls
 * SetValues there, and moves it back. onSequence is the lock between overlapping slides; SetValues
 * does not look at it, so a direct call takes effect even while a slide is running.
 */
#include "flow/RankingCountDisplay.hpp"

#include <memory>
#include <string>

#include "flow/RankIconDisplay.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
// A negative limit is how the rank manager reports that no medal is left.
std::string Limit(int value) { return value < 0 ? "-" : std::to_string(value); }
// For the medal picture only; the panel behind it takes noneColor.
const Color NONE_MEDAL_TINT(0.4f, 0.4f, 0.4f, 1);
}  // namespace

Color RankingCountDisplay::TintOf(Rank rank) const {
    switch (rank) {
        case Rank::Bronze: return bronzeColor;
        case Rank::Silver: return silverColor;
        case Rank::None: return noneColor;
        default: return goldColor;
    }
}

void RankingCountDisplay::SetValues(int moves, int jumps, Rank rank) {
    if (!panelImage) panelImage = GetComponent<Image>();
    if (movesDisplay) movesDisplay->text = Limit(moves);
    if (jumpsDisplay) jumpsDisplay->text = Limit(jumps);
    if (medalDisplay) RankIconDisplay::Paint(*medalDisplay, iconSprites.get(), noneSprite, NONE_MEDAL_TINT, rank);
    if (panelImage) panelImage->color = TintOf(rank);
    // Whatever is not None, Bronze or Silver counts as gold, matching the default case in TintOf.
    const bool gold = rank != Rank::None && rank != Rank::Bronze && rank != Rank::Silver;
    if (xMark) xMark->SetActive(rank == Rank::None);
    if (shimmerParticles) shimmerParticles->SetActive(gold);
    if (backGlow) backGlow->SetEnabled(gold);
    if (medalAnimator) medalAnimator->SetEnabled(gold);
    // A medal that arrives gives a little bounce; the grey "none" just appears.
    if (medalDisplay && rank != Rank::None) {
        Transform& t = medalDisplay->transform();
        t.SetLocalScale({1.2f, 1.2f, 1.2f});
        Tweens::ScaleTo(t, 1.0f, 0.25f);
    }
}

void RankingCountDisplay::LowerRankingSequence(int moves, int jumps, Rank rank) { StartRoutine(Lower(moves, jumps, rank)); }

Routine RankingCountDisplay::Lower(int moves, int jumps, Rank rank) {
    co_await WaitWhile([this] { return onSequence; });
    // Set before the next wait, so when several calls are waiting, the first to resume makes the
    // others wait on.
    onSequence = true;
    RectTransform& rt = RectTransform::Of(gameObject());
    // Read after the wait: any earlier, a running slide could give a position halfway out as the
    // place to return to.
    const float x0 = rt.anchoredPosition().x;
    Ref<RankingCountDisplay> self = this;
    auto slideTo = [&rt, this](float x) {
        // Each way takes the full duration, so 0.3 means 0.6 seconds of sliding in all. y is read
        // afresh at each step and only x is animated.
        return Tweens::FloatTo(
            this, [&rt] { return rt.anchoredPosition().x; },
            [&rt](float v) { rt.SetAnchoredPosition({v, rt.anchoredPosition().y}); }, x, duration);
    };
    auto done = std::make_shared<bool>(false);
    Sequence::Create(this)
        .Then(slideTo(anchorValue))
        .ThenCall([self, moves, jumps, rank] {
            if (self) self->SetValues(moves, jumps, rank);
        })
        .Then(slideTo(x0))
        .ThenCall([done] { *done = true; });
    const bool* finished = done.get();  // not the shared pointer itself: see SceneTransition::Transition
    co_await WaitUntil([finished] { return *finished; });
    onSequence = false;
}

}  // namespace pobbin
