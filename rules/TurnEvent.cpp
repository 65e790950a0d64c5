/*
 * Maps each kind of turn event to a fixed lower-case name, returned as a string literal that the
 * caller must not free.
 */
#include "rules/TurnEvent.hpp"

namespace pobbin::rules {

const char* TurnEventName(TurnEvent::Kind kind) {
    switch (kind) {
        case TurnEvent::Kind::Step: return "step";
        case TurnEvent::Kind::Jump: return "jump";
        case TurnEvent::Kind::Refusal: return "refusal";
        case TurnEvent::Kind::Bonk: return "bonk";
        case TurnEvent::Kind::Push: return "push";
        case TurnEvent::Kind::Spin: return "spin";
        case TurnEvent::Kind::Warp: return "warp";
        case TurnEvent::Kind::Crumble: return "crumble";
        case TurnEvent::Kind::PieceMoved: return "piece moved";
        case TurnEvent::Kind::Swap: return "swap";
        case TurnEvent::Kind::Pickable: return "pickable";
        case TurnEvent::Kind::Door: return "door";
        case TurnEvent::Kind::Fell: return "fell";
        case TurnEvent::Kind::Goal: return "goal";
        case TurnEvent::Kind::Stuck: return "stuck";
        case TurnEvent::Kind::Tick: return "tick";
        case TurnEvent::Kind::Land: return "land";
    }
    // Reached only by a value outside the enumerators, so the result is never null. Without a
    // default case, compilers can warn when a new kind has no name.
    return "?";
}

}  // namespace pobbin::rules
