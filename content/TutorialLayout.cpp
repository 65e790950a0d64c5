/*
 * Creates interface elements centred on a point of their parent. Box does the placing; Picture and
 * Label each put one component on a new Box and turn its pointer hits off, so decoration does not
 * take a click meant for something else. Wrapped is plain string work that prepares long texts for
 * Label.
 */
#include "content/TutorialLayout.hpp"

#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

SceneObject* TutorialLayout::Box(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform& rt = RectTransform::Of(*o);
    // With both anchors on the parent's middle, the size delta is the element's full size,
    // whatever the size of the parent.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return o;
}

Image* TutorialLayout::Picture(SceneObject& parent, const std::string& name, const std::string& sprite, Color tint,
                        Vector2 centre, Vector2 size) {
    auto* image = Box(parent, name, centre, size)->AddComponent<Image>();
    // With an empty name no sprite is set, and the caller may assign one to the returned image.
    if (!sprite.empty()) image->SetSprite(sprite);
    image->color = tint;
    image->raycastTarget = false;
    return image;
}

std::string TutorialLayout::Wrapped(const std::string& text, int maxChars) {
    std::string out;
    int lineLength = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(i, end - i);
        int visible = 0;
        bool inTag = false;
        for (char c : word) {
            if (c == '<') inTag = true;
            if (!inTag) ++visible;
            if (c == '>') inTag = false;
        }
        // A word of 4 visible letters inside tags and a word of 3 need 4 + 1 + 3 = 8, so they
        // share a line when maxChars is 8 and part when it is 7.
        if (lineLength > 0 && lineLength + 1 + visible > maxChars) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += visible;
        i = end + 1;
    }
    return out;
}

Text* TutorialLayout::Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 centre,
                     Vector2 size, float fontSize, Color colour) {
    auto* label = Box(parent, name, centre, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = UiAlignment::MiddleCenter;
    label->color = colour;
    label->raycastTarget = false;
    return label;
}

}  // namespace pobbin
