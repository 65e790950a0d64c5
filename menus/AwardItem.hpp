#pragma once
#include <memory>
#include <string>

#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "progress/AwardsList.hpp"

namespace pobbin {

class Image;
class Sprite;
class Text;

// One award tile: title, description, an icon lit when the goal is met, a bar and "7 / 10" or "Done".
class AwardItem : public Component {
public:
    // Authored.
    Text* titleDisplay = nullptr;
    Text* descriptionDisplay = nullptr;
    Text* progressDisplayFront = nullptr;
    Image* iconDisplay = nullptr;
    Image* progressBar = nullptr;
    std::shared_ptr<Sprite> onSprite, offSprite;
    Color onColor = Color::White(), offColor = Color(1, 1, 1, 0.35f);
    Ref<SceneObject> glowImage;

    void Set(const std::string& title, const std::string& description, const AwardProgress& progress);
};

}  // namespace pobbin
