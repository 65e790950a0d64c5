#pragma once
#include <string>

#include "platform/ui/TextMessage.hpp"

namespace pobbin {

// A refusal of the stage's format ("code:4: the stage has no start (S^ S> Sv S<)") as the player
// reads it in the editor: in the player's language, without the line of a text the player never saw.
// The format writes its refusals in English for the terminal and the log; the words are translated
// here, a piece's letter and a number filled in, the codes after them kept as written.
struct StageRefusal {
    // "code:4: the stage has no start (S^ S> Sv S<)": the line and the codes to write kept as written.
    static TextMessage Said(const std::string& refusal);
    // "the stage has no start": for a player with a palette, who writes no codes.
    static TextMessage Words(const std::string& refusal);
    // The refusal without the "name:line: " of the text it was read from.
    static std::string WithoutLine(const std::string& refusal);
    // The refusal without the codes at its end, "(S^ S> Sv S<)".
    static std::string WithoutCodes(std::string refusal);
};

}  // namespace pobbin
