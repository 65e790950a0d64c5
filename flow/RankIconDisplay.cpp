#include "flow/RankIconDisplay.hpp"

#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "stages/IconSpritesScriptableObject.hpp"

namespace pobbin {

std::shared_ptr<Sprite> RankIconDisplay::MedalSprite(const IconSpritesScriptableObject* icons, Rank rank) {
    if (!icons || rank == Rank::None) return nullptr;
    const Rank shown = rank == Rank::Bronze || rank == Rank::Silver ? rank : Rank::Gold;
    const std::string* name = icons->GetByRank(shown);
    return name ? Sprite::Load(*name) : nullptr;
}

void RankIconDisplay::SetIcon(Rank rank) {
    Image* target = image ? image : GetComponent<Image>();
    if (!target) return;
    if (rank == Rank::None) {
        target->sprite = noneSprite;
        target->color = baseColor;
        return;
    }
    target->sprite = MedalSprite(iconSprites.get(), rank);
    target->color = Color::White();
}

}  // namespace pobbin
