#pragma once
#include <memory>

#include "core/Rank.hpp"
#include "platform/Color.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class Image;
class Sprite;
class Text;
struct IconSpritesScriptableObject;

// One row of the results panel's medal table: the medal, its step and jump limits, a tick when the
// medal is held and a "best" tag on the best one.
class RankDataLine : public Component {
public:
    // Authored.
    Ref<SceneObject> bestTag;
    Rank rank = Rank::Gold;
    Image* iconDisplay = nullptr;
    std::shared_ptr<const IconSpritesScriptableObject> iconSprites;
    Image* acquiredIcon = nullptr;
    std::shared_ptr<Sprite> acquiredSprite, notAcquiredSprite;
    Text* stepsDisplay = nullptr;
    Text* jumpsDisplay = nullptr;
    Color darkTextColor, lightTextColor;

    void Start() override;
    void SetValues(int steps, int jumps);
    void SetHighlight(bool value);
    void SetAcquiredIcon(bool value);
};

}  // namespace pobbin
