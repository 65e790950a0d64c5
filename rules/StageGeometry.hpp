#pragma once
#include "rules/StageState.hpp"

namespace pobbin::rules {

// Where things are in a stage in play, and what the hero's rays meet: the same questions the scene
// asks its physics, answered from the state.
class StageGeometry {
public:
    StageGeometry(const RulesStage& stage, const StageState& state) : stage_(stage), state_(state) {}

    Point Centre(int block) const;
    bool Present(int block) const;
    Point DoorCentre(int door) const;
    // The hero's height never changes: every move keeps it, and a cell at another height is a wall or a drop.
    double HeroHeight() const { return stage_.startLevel * 2.0; }
    Point Hero() const { return {state_.HeroX(), HeroHeight(), state_.HeroZ()}; }

    // Whether something solid stands in the way `distance` cells ahead, at the hero's height.
    // With `inBetween` every cell up to there counts; otherwise only the last.
    bool PathBlocked(Direction direction, int distance, bool inBetween) const;
    // The cube under the hero's feet, or -1 when it would fall.
    int GroundUnder(const Point& at) const;

    static Point Ahead(Direction direction, double cells);
    Point Offset(const Point& from, Direction direction, double cells) const;

private:
    bool SolidInBand(double x, double z, double bottom, double top) const;

    const RulesStage& stage_;
    const StageState& state_;
};

}  // namespace pobbin::rules
