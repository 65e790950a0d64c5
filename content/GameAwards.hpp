#pragma once
#include <memory>
#include <vector>

namespace pobbin {

class ScriptableAward;

// The game's awards: one per ending (every stage finished, every stage with a medal, every stage
// Gold), then one disc per world of the catalogue, in that order.
std::vector<std::shared_ptr<const ScriptableAward>> GameAwards();

}  // namespace pobbin
