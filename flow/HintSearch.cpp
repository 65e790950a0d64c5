#include "flow/HintSearch.hpp"

#include <chrono>

namespace pobbin {

HintSearch::~HintSearch() { Cancel(); }

namespace {
#ifdef __EMSCRIPTEN__
// The browser build has no threads: the search runs in the frame that asks for its answer, kept
// small enough not to hold that frame up for long.
constexpr auto POLICY = std::launch::deferred;
constexpr long STATES = 50'000;
constexpr double SECONDS = 0.25;
#else
constexpr auto POLICY = std::launch::async;
constexpr long STATES = HintSearch::MAX_STATES;
constexpr double SECONDS = HintSearch::MAX_SECONDS;
#endif
}  // namespace

void HintSearch::Begin(std::shared_ptr<const rules::RulesStage> rules, const rules::StageState& from) {
    Cancel();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    result_ = std::async(POLICY, [rules = std::move(rules), from, cancel = cancel_] {
        rules::SearchBudget budget;
        budget.maxStates = STATES;
        budget.maxSeconds = SECONDS;
        budget.cancel = cancel.get();
        return rules::Solver(*rules, budget).Solve(from);
    });
}

void HintSearch::Cancel() {
    if (!result_.valid()) return;
    cancel_->store(true);
    if (result_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        result_.wait();  // called off, the search ends at its next step
    result_ = {};
}

std::optional<rules::Solution> HintSearch::TakeResult() {
    if (!result_.valid()) return std::nullopt;
    // A deferred search reports "deferred", not "ready": it runs in the get() below.
    if (result_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return std::nullopt;
    return result_.get();
}

}  // namespace pobbin
