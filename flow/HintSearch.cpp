#include "flow/HintSearch.hpp"

namespace pobbin {

void HintSearch::Begin(std::shared_ptr<const rules::RulesStage> rules, const rules::StageState& from) {
    search_.Begin([rules = std::move(rules), from](const std::atomic<bool>* cancel) {
        rules::SearchBudget budget;
        // In the browser the search runs in a frame: a tenth of the states, a quarter of a second.
        budget.maxStates = OffThreadSearch<rules::Solution>::THREADED ? MAX_STATES : 50'000;
        budget.maxSeconds = OffThreadSearch<rules::Solution>::THREADED ? MAX_SECONDS : 0.25;
        budget.cancel = cancel;
        return rules::Solver(*rules, budget).Solve(from);
    });
}

}  // namespace pobbin
