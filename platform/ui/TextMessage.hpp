#pragma once
#include <string>
#include <vector>

namespace pobbin {

class Translations;

// Marks English text for the translators' template where it is not written straight into a label
// (a table of captions, a value chosen later); the label translates it when drawn.
constexpr const char* Translatable(const char* english) { return english; }


// A sentence with "{0}", "{1}" ... where its pieces go (a count, a name, another sentence). It is
// translated as a whole and each piece on its own, so a language may order its words as it needs.
struct TextMessage {
    std::string sentence;  // the singular, for a counted one
    std::vector<TextMessage> pieces;
    std::string plural;  // set for a counted sentence: the English plural
    unsigned long count = 0;
    bool translate = true;  // off for what the player wrote (a stage's name): never looked up

    static TextMessage AsWritten(std::string text) {
        TextMessage m(std::move(text));
        m.translate = false;
        return m;
    }

    TextMessage() = default;
    TextMessage(std::string text) : sentence(std::move(text)) {}  // NOLINT: a plain text is a message
    TextMessage(const char* text) : sentence(text) {}            // NOLINT
    TextMessage(std::string text, std::vector<TextMessage> parts) : sentence(std::move(text)), pieces(std::move(parts)) {}

    // The singular for one, else the plural (in English; a language picks its own form for the
    // count). The count is piece {0} unless pieces are given.
    static TextMessage Counted(std::string singular, std::string plural, unsigned long count, std::vector<TextMessage> parts = {});

    // The sentence in the language of `translations`, pieces filled in; as written without one.
    std::string Render(const Translations* translations) const;
};

}  // namespace pobbin
