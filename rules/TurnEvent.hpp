#pragma once
#include <cstdint>
#include <vector>

namespace pobbin::rules {

// One thing that happened in a turn, in order; `index` names the block, piece or item concerned.
struct TurnEvent {
    enum class Kind : std::uint8_t {
        Step, Jump, Refusal, Bonk, Push, Spin, Warp, Crumble, PieceMoved, Swap, Pickable, Door, Fell, Goal, Stuck
    };
    Kind kind = Kind::Step;
    int index = -1;

    bool operator==(const TurnEvent&) const = default;
};

const char* TurnEventName(TurnEvent::Kind kind);

using TurnEvents = std::vector<TurnEvent>;

}  // namespace pobbin::rules
