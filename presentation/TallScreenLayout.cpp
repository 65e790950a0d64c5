#include "presentation/TallScreenLayout.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

bool TallScreenLayout::ScreenIsTall() { return Screen::width < Screen::height; }

void TallScreenLayout::Apply() {
    const bool tall = ScreenIsTall();
    if (laidOutTall_ == tall) return;
    laidOutTall_ = tall;
    for (const Place& p : places)
        if (p.element) {
            RectTransform& r = RectTransform::Of(*p.element);
            r.SetAnchoredPosition(tall ? p.tallPosition : p.widePosition);
            r.SetSizeDelta(tall ? p.tallSize : p.wideSize);
            // Only the blocks that shrink: the others' scale may be a tween's.
            const float k = tall ? p.tallScale : 1;
            if (p.tallScale != 1) p.element->transform().SetLocalScale({k, k, 1});
        }
    for (const Words& w : words)
        if (w.label) w.label->text = tall ? w.tallText : w.wideText;
    for (const Face& f : faces)
        if (f.image) f.image->sprite = tall ? f.tallSprite : f.wideSprite;
    Scale(tall);
}

// The labels' own sizes are kept the first time, so turning back and forth never compounds them.
void TallScreenLayout::Scale(bool tall) {
    if (wideFontSizes_.empty() && scaled)
        for (Text* t : scaled->GetComponentsInChildren<Text>(true)) wideFontSizes_.emplace_back(t, t->fontSize);
    for (auto& [label, size] : wideFontSizes_)
        if (label) label->fontSize = tall ? size * textScale : size;
}

}  // namespace pobbin
