#pragma once
#include "rules/StageState.hpp"
#include "rules/TurnEvent.hpp"

namespace pobbin::rules {

struct TurnResult {
    StageState state;
    TurnEvents events;
};

// Plays one move (U R D L step, J jump) on a stage in play, as the stage scene plays it, and lists
// what happened. A finished stage (goal, fall) and a move the stage ignores leave the state as it is.
TurnResult ApplyMove(const RulesStage& stage, const StageState& state, char move);

// Where the ground pieces stand: every solid cube that blocks or carries the hero (doors included),
// centre by centre, for comparing with the scene.
std::vector<Point> SolidCentres(const RulesStage& stage, const StageState& state);

}  // namespace pobbin::rules
