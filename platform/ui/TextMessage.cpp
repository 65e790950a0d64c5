/*
 * Renders a sentence and its nested pieces into one string, in English or through a translation
 * catalogue. Pieces are rendered first, each by the same rules, and then put into the sentence's
 * translated form.
 */
#include "platform/ui/TextMessage.hpp"

#include "platform/Translations.hpp"

namespace pobbin {

TextMessage TextMessage::Counted(std::string singular, std::string plural, unsigned long count, std::vector<TextMessage> parts) {
    if (parts.empty()) parts.emplace_back(std::to_string(count));
    TextMessage m(std::move(singular), std::move(parts));
    m.plural = std::move(plural);
    m.count = count;
    return m;
}

std::string TextMessage::Render(const Translations* translations) const {
    // Returned before any lookup or formatting, so braces in such a text stay as they are.
    if (!translate) return sentence;
    std::vector<std::string> filled;
    filled.reserve(pieces.size());
    for (const TextMessage& piece : pieces) filled.push_back(piece.Render(translations));
    if (!plural.empty()) {
        // Without a catalogue only a count of 1 takes the singular; 0 takes the plural.
        const std::string_view form = translations ? translations->TranslatePlural(sentence, plural, count)
                                                   : std::string_view(count == 1 ? sentence : plural);
        return Translations::Format(form, filled);
    }
    if (pieces.empty()) return translations ? translations->TranslateText(sentence) : sentence;
    return Translations::Format(translations ? translations->Translate(sentence) : std::string_view(sentence), filled);
}

}  // namespace pobbin
