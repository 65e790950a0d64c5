#pragma once
#include <string>
#include <vector>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

class Translations;

// A text label. The backend lays the runs out inside the element's rectangle with its font.
// The text is written in English and shown in the player's language: a text the catalogue holds
// is translated whole as it is drawn. A sentence made of pieces (a count, a name) is set with
// SetMessage, so the translation is of the whole sentence and may order its words as it needs.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;  // canvas units
    UiAlignment alignment = UiAlignment::UpperLeft;
    bool richText = true;  // colour tags are read; otherwise shown as written
    bool wrap = true;      // long lines wrap at spaces to fit the rectangle's width (else the text is scaled down)
    bool translate = true;  // off for what is never a word of ours (a player's key name, a number)

    // `text` becomes the message in English; drawn, it is shown in the player's language. A later
    // plain assignment to `text` replaces the message.
    void SetMessage(TextMessage message);
    void SetMessage(std::string sentence, std::vector<TextMessage> pieces) { SetMessage(TextMessage(std::move(sentence), std::move(pieces))); }
    void SetPluralMessage(std::string singular, std::string plural, unsigned long count, std::vector<TextMessage> pieces = {}) {
        SetMessage(TextMessage::Counted(std::move(singular), std::move(plural), count, std::move(pieces)));
    }

    // What is shown: `text` in the language of `translations` (as written without one).
    std::string Shown(const Translations* translations) const;
    // The text split into coloured runs (one run in `color` when richText is off).
    std::vector<TextRun> Runs(const Translations* translations = nullptr) const;

    void AppendDraw(UiCanvasDraw& out, float opacity) const override;

private:
    TextMessage message_;
    std::string messageEnglish_;  // what `text` was set to with the message
};

}  // namespace pobbin
