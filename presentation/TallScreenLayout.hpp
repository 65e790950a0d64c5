#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class Image;
class SceneObject;
class Sprite;
class Text;

// Lays a card out again whenever the screen turns upright or back. Upright the canvas is only as
// wide as the card, so the card's words would be drawn small: there every label under `scaled` is
// drawn `textScale` times larger, long texts take their shorter-lined wrapping, and the elements
// move to their upright places (the card grows taller to hold the longer texts), shrunk where a block
// laid out for a wide screen cannot otherwise fit across.
class TallScreenLayout : public Component {
public:
    struct Place {
        Ref<SceneObject> element;
        Vector2 widePosition, wideSize;
        Vector2 tallPosition, tallSize;
        float tallScale = 1;  // a wide block drawn smaller to fit across an upright screen
    };
    struct Words {
        Ref<Text> label;
        std::string wideText, tallText;
    };
    struct Face {
        Ref<Image> image;
        std::shared_ptr<Sprite> wideSprite, tallSprite;
    };

    std::vector<Place> places;
    std::vector<Words> words;
    std::vector<Face> faces;
    Ref<SceneObject> scaled;
    float textScale = 1.2f;

    static bool ScreenIsTall();
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    void Scale(bool tall);
    std::optional<bool> laidOutTall_;
    std::vector<std::pair<Ref<Text>, float>> wideFontSizes_;
};

}  // namespace pobbin
