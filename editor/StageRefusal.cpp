#include "editor/StageRefusal.hpp"

#include <cctype>

namespace pobbin {

namespace {
// The refusals a stage made in the editor or pasted as a code can meet, as they are shown (without
// their codes, a piece's letter as {0}; a number the label finds itself): listed for the translators,
// as the format builds them from pieces.
[[maybe_unused]] constexpr const char* REFUSALS[] = {
    Translatable("the stage has no start"),
    Translatable("the stage has no goal"),
    Translatable("a second start (the first is on line {0}); the stage needs one"),
    Translatable("a second goal (the first is on line {0}); the stage needs one"),
    Translatable("warp colour '{0}' has 1 block; a warp needs its pair"),
    Translatable("the path of mover '{0}' leaves the grid"),
    Translatable("the pivot of turner '{0}' is off the grid"),
    Translatable("switch '{0}' must be one cell"),
    Translatable("switch '{0}' drives nothing: place a mover, barrier or turner for it"),
};
}  // namespace

std::string StageRefusal::WithoutLine(const std::string& refusal) {
    // "name:12: ": a name without spaces, then the line's number.
    const std::size_t colon = refusal.find(':');
    if (colon == std::string::npos || refusal.find(' ') < colon) return refusal;
    std::size_t end = colon + 1;
    while (end < refusal.size() && std::isdigit(static_cast<unsigned char>(refusal[end]))) ++end;
    if (end == colon + 1 || refusal.compare(end, 2, ": ") != 0) return refusal;
    return refusal.substr(end + 2);
}

std::string StageRefusal::WithoutCodes(std::string refusal) {
    if (!refusal.empty() && refusal.back() == ')')
        if (std::size_t open = refusal.rfind(" ("); open != std::string::npos) refusal.erase(open);
    return refusal;
}

TextMessage StageRefusal::Words(const std::string& refusal) {
    const std::string words = WithoutCodes(WithoutLine(refusal));
    const std::size_t at = words.find('\'');
    if (at == std::string::npos || at + 2 >= words.size() || words[at + 2] != '\'') return TextMessage(words);
    // Built, not written out: the sentence is the refusal's own, not one for the translators' template.
    std::string sentence = words.substr(0, at + 1) + "{0}" + words.substr(at + 2);
    return TextMessage(std::move(sentence), {TextMessage::AsWritten(words.substr(at + 1, 1))});
}

TextMessage StageRefusal::Said(const std::string& refusal) {
    const std::string whole = WithoutLine(refusal);
    const std::string words = WithoutCodes(whole);
    std::string sentence = refusal.substr(0, refusal.size() - whole.size()) + "{0}" + whole.substr(words.size());
    return TextMessage(std::move(sentence), {Words(words)});
}

}  // namespace pobbin
