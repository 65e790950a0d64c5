#pragma once
#include <cstdint>
#include <vector>

#include "rules/RulesStage.hpp"

namespace pobbin::rules {

// One thing that happened in a turn, in order; `index` names the block, piece or item concerned.
// Each event carries what a presentation needs to play it without asking the rules again: where the
// hero stood before and after it and which way it faces after it (in StageState's fixed units), and
// a number whose meaning depends on the kind.
struct TurnEvent {
    enum class Kind : std::uint8_t {
        Step, Jump, Refusal, Bonk, Push, Spin, Warp, Crumble, PieceMoved, Swap, Pickable, Door, Fell, Goal, Stuck,
        Tick, Land
    };
    Kind kind = Kind::Step;
    int index = -1;
    std::int32_t fromX = 0, fromZ = 0;  // the hero before the event
    std::int32_t toX = 0, toZ = 0;      // and after it (the same when the event leaves it where it is)
    Direction facing = Direction::Up;   // the hero's facing after the event
    // Step, Push: the cells the hero travelled (a push against a wall is 0: a hop in place). Jump: the
    // cells it came down ahead; Bonk: the cells it fell short of a full jump. Spin: its quarter turns. Warp: the block it came out of. PieceMoved: a mover's new
    // place on its path, a barrier 1 raised or 0 lowered, a turner's quarter turns. Swap: 1 when red is
    // now solid. Tick: the count left (index -1 is the swappers' countdown). Land (after each of the
    // hero's movements, the goal's included): `index` is the block it came down on, -1 when none.
    int value = 0;

    bool operator==(const TurnEvent&) const = default;
};

const char* TurnEventName(TurnEvent::Kind kind);

using TurnEvents = std::vector<TurnEvent>;

}  // namespace pobbin::rules
