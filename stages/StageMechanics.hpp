#pragma once
#include <string>
#include <vector>

#include "stages/StageDescription.hpp"

namespace pobbin {

// The pieces a stage uses, by the names stage makers and the generator use for them (in this order):
// push, spin, warp, crumble, swapper, door, pickable, mover, barrier, turner, switch, countdown.
// "countdown" is a piece on a beat other than every turn from the first: then the count matters.
std::vector<std::string> StageMechanics(const StageDescription& stage);

// Every mechanic name, in that order.
const std::vector<std::string>& AllStageMechanics();

}  // namespace pobbin
