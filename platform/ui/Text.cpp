/*
 * Turns a label's English text into coloured runs in the chosen language and adds them to a
 * canvas's draw commands. Translation comes before tag parsing, so a translated text can carry its
 * own colour tags.
 */
#include "platform/ui/Text.hpp"

#include <cmath>

#include "platform/SceneObject.hpp"
#include "platform/Translations.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace pobbin {

void Text::SetMessage(TextMessage message) {
    message_ = std::move(message);
    text = messageEnglish_ = message_.Render(nullptr);
}

std::string Text::Shown(const Translations* translations) const {
    if (!translations || !translate) return text;
    // The message counts only while text still equals its English rendering; after a different
    // plain assignment, text itself is looked up.
    if (!message_.sentence.empty() && text == messageEnglish_) return message_.Render(translations);
    return translations->TranslateText(text);
}

std::vector<TextRun> Text::Runs(const Translations* translations) const {
    const std::string shown = Shown(translations);
    if (richText) return RichText::Parse(shown, color);
    if (shown.empty()) return {};
    return {TextRun{shown, color}};
}

void Text::AppendDraw(UiCanvasDraw& out, float opacity) const {
    if (text.empty()) return;
    std::vector<TextRun> runs = Runs(out.translations);
    if (runs.empty()) return;
    RectTransform::Placement p = RectTransform::ResolveObject(gameObject());
    UiText t;
    const Rect& r = p.rect;
    t.corners = {p.Apply({r.xMin(), r.yMin()}), p.Apply({r.xMin(), r.yMax()}), p.Apply({r.xMax(), r.yMax()}),
                 p.Apply({r.xMax(), r.yMin()})};
    // Glyph height follows the element's vertical scale on screen.
    t.fontSize = fontSize * std::hypot(p.m[2], p.m[3]);
    t.alignment = alignment;
    t.wrap = wrap;
    bool visible = false;
    for (TextRun& run : runs) {
        run.color.a *= opacity;
        // One run with some alpha left keeps the whole label, including its transparent runs, so
        // the layout does not shift.
        visible = visible || run.color.a > 0;
    }
    if (!visible || t.fontSize <= 0) return;
    t.runs = std::move(runs);
    out.commands.emplace_back(std::move(t));
}

}  // namespace pobbin
