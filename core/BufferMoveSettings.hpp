#pragma once

namespace pobbin {

// The player's choice to keep a move pressed while the hero is still moving, kept as the preference
// "BufferMove" (1 on, 0 off; off by default). Off, such a press is dropped, as the turns were always
// played; on, the last one is taken when the turn ends.
struct BufferMoveSettings {
    static constexpr const char* BUFFER_MOVE_KEY = "BufferMove";
    static bool On();
    static void SetOn(bool on);
};

}  // namespace pobbin
