#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyCode.hpp"

namespace pobbin {

// Key presses scripted on the command line (--press Up@3,Escape@4.5), so a window run can be
// driven to any screen for screenshots and tests. Each press goes down in the frame that reaches
// its time and up again in the next frame, as a quick tap of a real key would.
class ScriptedPresses {
public:
    struct Press {
        KeyCode key;
        double seconds;
    };

    // Reads "KEY@SECONDS[,KEY@SECONDS...]"; on a fault returns nothing and says what in error.
    static std::optional<ScriptedPresses> Parse(std::string_view text, std::string& error);
    // The key of a name as the input model spells it: Up, Down, Left, Right, Space, Escape,
    // Return, Backspace, Tab, Delete, F1..F12, letters A..Z and digits 0..9 (any letter case).
    static std::optional<KeyCode> KeyNamed(std::string_view name);

    // Sends the key changes due in a frame that ends at frameEnd seconds: first the releases of
    // the keys pressed in the frame before, then the presses whose time has come, in order.
    void Feed(double frameEnd, const std::function<void(KeyCode key, bool down)>& send);

    const std::vector<Press>& presses() const { return presses_; }
    bool done() const { return next_ == presses_.size() && held_.empty(); }

private:
    std::vector<Press> presses_;
    std::vector<KeyCode> held_;
    std::size_t next_ = 0;
};

}  // namespace pobbin
