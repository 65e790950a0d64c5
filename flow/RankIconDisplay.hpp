#pragma once
#include <memory>

#include "core/Rank.hpp"
#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class Image;
class Sprite;
struct IconSpritesScriptableObject;

// A medal icon: the medal's own picture, or the grey "no medal" picture.
class RankIconDisplay : public Component {
public:
    // Authored.
    std::shared_ptr<const IconSpritesScriptableObject> iconSprites;
    std::shared_ptr<Sprite> noneSprite;
    Color baseColor = Color(0.54f, 0.56f, 0.6f, 1);
    Image* image = nullptr;  // the image it paints; its own object's when unset

    virtual void SetIcon(Rank rank);

    // The picture of a medal (Gold for anything above Silver); null for None or a missing sprite.
    static std::shared_ptr<Sprite> MedalSprite(const IconSpritesScriptableObject* icons, Rank rank);
    // Paints the target as SetIcon does, for a display that owns its image and its "none" tint.
    static void Paint(Image& target, const IconSpritesScriptableObject* icons, std::shared_ptr<Sprite> noneSprite,
                      Color noneTint, Rank rank);
};

}  // namespace pobbin
