/*
 * Turns a rank into a picture on an image: SetIcon picks the target and hands its own settings to
 * Paint, which uses MedalSprite for a medal, or the given picture and tint for None.
 */
#include "flow/RankIconDisplay.hpp"

#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "stages/IconSpritesScriptableObject.hpp"

namespace pobbin {

std::shared_ptr<Sprite> RankIconDisplay::MedalSprite(const IconSpritesScriptableObject* icons, Rank rank) {
    if (!icons || rank == Rank::None) return nullptr;
    // Bronze and Silver keep their own pictures and the other medals share Gold's, so GetByRank is
    // asked for these three only.
    const Rank shown = rank == Rank::Bronze || rank == Rank::Silver ? rank : Rank::Gold;
    const std::string* name = icons->GetByRank(shown);
    return name ? Sprite::Load(*name) : nullptr;
}

void RankIconDisplay::Paint(Image& target, const IconSpritesScriptableObject* icons, std::shared_ptr<Sprite> noneSprite,
                            Color noneTint, Rank rank) {
    if (rank == Rank::None) {
        target.sprite = std::move(noneSprite);
        target.color = noneTint;
        return;
    }
    target.sprite = MedalSprite(icons, rank);
    // White clears the tint an earlier None may have left.
    target.color = Color::White();
}

void RankIconDisplay::SetIcon(Rank rank) {
    if (Image* target = image ? image : GetComponent<Image>()) Paint(*target, iconSprites.get(), noneSprite, baseColor, rank);
}

}  // namespace pobbin
