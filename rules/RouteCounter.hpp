#pragma once
#include "rules/RulesStage.hpp"
#include "rules/StateGraph.hpp"

namespace pobbin::rules {

struct RouteCount {
    int routes = 0;      // distinct routes to the goal that earn a medal (Bronze or better)
    int goldRoutes = 0;  // how many of them earn Gold
    bool capped = false;  // a cap stopped the count: the figures are a lower bound
};

// The ways to the goal a player can really choose between. A route is told apart by the cells the
// hero stands on, in order, with loops cut out: waiting in place, a turn that moves only the pieces,
// or a walk out and back to the same cell leave the route as it was (a loop is a longer way, not
// another route). A walk never comes back to a position it has passed and ends within the Bronze
// limits. Counting stops at ROUTE_CAP routes or after
// VISIT_CAP positions visited, so a wide-open stage costs no more than a narrow one.
class RouteCounter {
public:
    static constexpr int ROUTE_CAP = 1000;
    static constexpr long VISIT_CAP = 200'000;

    RouteCounter(const RulesStage& stage, const StateGraph& graph) : stage_(stage), graph_(graph) {}
    RouteCount Count() const;

private:
    const RulesStage& stage_;
    const StateGraph& graph_;
};

}  // namespace pobbin::rules
