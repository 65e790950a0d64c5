#include "rules/RouteCounter.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pobbin::rules {

namespace {
std::uint64_t HashOf(const std::vector<int>& cells) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (int cell : cells) {
        h ^= static_cast<std::uint64_t>(cell) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
    }
    return h;
}

// One walk under way: where it stands and what it has spent (its route is RouteWalk's).
struct Walk {
    int state = 0;
    int moves = 0;
    int steps = 0, jumps = 0;
    Medal medal = Medal::Gold;
};

// What standing on a cell changed in the route, to put it back when the walk backs out.
struct Mark {
    std::size_t size = 0;
    std::vector<int> cut;
};

// A depth-first walk over the graph within one medal's limits, each route noted with the best
// medal some walk along it earns.
class RouteWalk {
public:
    RouteWalk(const RulesStage& stage, const StateGraph& graph, Medal least, std::unordered_map<std::uint64_t, bool>& found)
        : stage_(stage), graph_(graph), least_(least), found_(found), onPath_(static_cast<std::size_t>(graph.Size()), false),
          maxMoves_(stage.limits.StepsAllowed(least) + stage.limits.JumpsAllowed(least)),
          goalCell_(stage.ColumnOf(stage.goal.x) * 256 + stage.RowOf(stage.goal.z)) {}

    bool Run() {
        StandOn(graph_.Cell(0));
        Visit(Walk{});
        return !capped_;
    }

private:
    bool Stop() const { return capped_; }

    void Visit(const Walk& at) {
        if (++visits_ > RouteCounter::VISIT_CAP || static_cast<int>(found_.size()) >= RouteCounter::ROUTE_CAP) {
            capped_ = true;
            return;
        }
        onPath_[static_cast<std::size_t>(at.state)] = true;
        const auto [moves, count] = MovesNearestFirst(at.state);
        for (int i = 0; i < count && !Stop(); ++i) {
            const int m = moves[static_cast<std::size_t>(i)];
            const int to = graph_.Next(at.state, m);
            Walk next = Moved(at, m);
            if (next.medal < least_) continue;
            if (to == StateGraph::GOAL) {
                Arrive(next);
                continue;
            }
            if (to < 0 || onPath_[static_cast<std::size_t>(to)]) continue;
            if (graph_.GoalDistance(to) < 0 || next.moves + graph_.GoalDistance(to) > maxMoves_) continue;
            next.state = to;
            Mark mark = StandOn(graph_.Cell(to));
            Visit(next);
            Undo(mark);
        }
        onPath_[static_cast<std::size_t>(at.state)] = false;
    }

    Walk Moved(const Walk& at, int move) const {
        Walk next = at;
        const bool jump = StateGraph::MOVES[move] == 'J';
        int& count = jump ? next.jumps : next.steps;
        count += 1;
        next.moves += 1;
        next.medal = stage_.limits.AfterCount(next.medal, jump, count);
        return next;
    }

    void Arrive(const Walk& at) {
        Mark mark = StandOn(goalCell_);
        bool& gold = found_[HashOf(route_)];
        gold = gold || at.medal == Medal::Gold;
        Undo(mark);
    }

    // A walk back onto a cell of its route carries on from there as if it had never left it.
    Mark StandOn(int cell) {
        Mark mark{route_.size(), {}};
        auto again = std::find(route_.begin(), route_.end(), cell);
        if (again == route_.end()) {
            route_.push_back(cell);
        } else {
            mark.cut.assign(again + 1, route_.end());
            route_.erase(again + 1, route_.end());
        }
        return mark;
    }

    void Undo(const Mark& mark) {
        route_.resize(std::min(route_.size(), mark.size - mark.cut.size()));
        route_.insert(route_.end(), mark.cut.begin(), mark.cut.end());
    }

    // The moves that can still reach the goal, the nearest first, so a cap leaves out the longest ways.
    std::pair<std::array<int, StateGraph::MOVE_COUNT>, int> MovesNearestFirst(int state) const {
        std::array<int, StateGraph::MOVE_COUNT> moves{}, distances{};
        int count = 0;
        for (int m = 0; m < StateGraph::MOVE_COUNT; ++m) {
            const int to = graph_.Next(state, m);
            const int distance = to == StateGraph::GOAL ? 0 : to >= 0 ? graph_.GoalDistance(to) : -1;
            if (distance < 0) continue;
            int at = count++;
            for (; at > 0 && distances[static_cast<std::size_t>(at - 1)] > distance; --at) {
                moves[static_cast<std::size_t>(at)] = moves[static_cast<std::size_t>(at - 1)];
                distances[static_cast<std::size_t>(at)] = distances[static_cast<std::size_t>(at - 1)];
            }
            moves[static_cast<std::size_t>(at)] = m;
            distances[static_cast<std::size_t>(at)] = distance;
        }
        return {moves, count};
    }

    const RulesStage& stage_;
    const StateGraph& graph_;
    Medal least_;
    std::unordered_map<std::uint64_t, bool>& found_;
    std::vector<bool> onPath_;
    std::vector<int> route_;  // the cells stood on, loops cut out
    int maxMoves_;
    int goalCell_;
    long visits_ = 0;
    bool capped_ = false;
};
}  // namespace

// Gold's routes first, in a walk of their own: the wider Bronze walk may meet its cap before it has
// been down every Gold way.
RouteCount RouteCounter::Count() const {
    RouteCount count;
    if (!graph_.complete() || graph_.Size() == 0 || graph_.GoalDistance(0) < 0) return count;
    std::unordered_map<std::uint64_t, bool> found;
    const bool goldWhole = RouteWalk(stage_, graph_, Medal::Gold, found).Run();
    const bool bronzeWhole = RouteWalk(stage_, graph_, Medal::Bronze, found).Run();
    count.capped = !goldWhole || !bronzeWhole;
    count.routes = static_cast<int>(found.size());
    count.goldRoutes = static_cast<int>(std::count_if(found.begin(), found.end(), [](const auto& r) { return r.second; }));
    return count;
}

}  // namespace pobbin::rules
