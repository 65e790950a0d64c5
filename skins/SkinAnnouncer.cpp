/*
 * Looks up a skin id in the bag and the model list, then passes the news to the callback or plays
 * it on the banner as a timed routine.
 */
#include "skins/SkinAnnouncer.hpp"

#include "platform/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "skins/ShopItemList.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin {

void SkinAnnouncer::Announce(const std::string& skinId) {
    const ShopItem* item = skinBag ? skinBag->GetById(skinId) : nullptr;
    if (!item) return;
    // One sentence with the skin's name in it, so each language places the name where it belongs.
    const TextMessage words(Translatable("New skin: {0}!"), {item->Name});
    // A skin without a model entry is still announced; the callback then gets an empty sprite
    // name.
    const ShopItemModelData* model = skinModelList ? skinModelList->GetById(skinId) : nullptr;
    if (tell) {
        tell(words, model ? model->sprite : std::string());
        return;
    }
    if (!banner) return;
    if (nameText) nameText->SetMessage(words);
    if (picture && model) picture->SetSprite(model->sprite);
    // A routine left running from an earlier announcement would fade the banner out too early for
    // this one.
    StopRoutine(playing_);
    playing_ = StartRoutine(Play());
}

Routine SkinAnnouncer::Play() {
    CanvasGroup* group = banner;
    auto fade = [group, this](float to) {
        return Tweens::FloatTo(group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                               fadeDuration)
            .Unscaled();
    };
    co_await WaitSecondsRealtime(delay);
    fade(1);
    // The wait includes the fade-in, so holdSeconds counts from full view: 0.25 + 3.5 = 3.75
    // seconds by default.
    co_await WaitSecondsRealtime(fadeDuration + holdSeconds);
    fade(0);
}

}  // namespace pobbin
