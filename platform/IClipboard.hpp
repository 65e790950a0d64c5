#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui/TextMessage.hpp"

namespace pobbin {

// The system's clipboard, as the game may reach it. A browser answers only later (its clipboard is
// behind a promise and may ask the player's leave), so a request is begun and its answer taken on a
// later frame; one request at a time.
class IClipboard {
public:
    struct Answer {
        bool ok = false;
        std::string text;  // what was read
        TextMessage said;  // why it failed, or where a written text went, for the player
    };
    virtual ~IClipboard() = default;
    // A text longer than `maxChars` is refused, not read whole.
    virtual void BeginRead(std::size_t maxChars) = 0;
    virtual void BeginWrite(const std::string& text) = 0;
    // The answer to the request begun, once there is one (then it is gone).
    virtual std::optional<Answer> Take() = 0;
};

}  // namespace pobbin
