#pragma once
#include <string>

#include "platform/Color.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class Image;
class SceneObject;
class Text;

// Small builders for the tutorial cards: interface elements placed by their centre, relative to the parent's centre, in
// canvas units: the pieces every screen's layout is written with.
struct TutorialLayout {
    static constexpr Color INK = Color{43.0f / 255, 45.0f / 255, 66.0f / 255, 1};

    static SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size);
    // A picture that never takes a click or tap: decoration.
    static Image* Picture(SceneObject& parent, const std::string& name, const std::string& sprite, Color tint,
                          Vector2 centre, Vector2 size);
    // The text with line breaks between words so no line shows more than maxChars characters (colour
    // tags do not count). Labels are drawn line by line as given, so long texts are broken here.
    static std::string Wrapped(const std::string& text, int maxChars);
    // A centred label, also deaf to pointers.
    static Text* Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 centre,
                       Vector2 size, float fontSize, Color colour = INK);
};

}  // namespace pobbin
