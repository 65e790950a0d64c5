#include "editor/LiveProof.hpp"

#include <algorithm>
#include <memory>

namespace pobbin {

TextMessage LiveProof::Answer::SummaryMessage() const {
    if (outOfBudget) return "too large to prove here";
    if (!solvable) return "no way to the goal";
    return TextMessage::Counted("solvable in {0} move", "solvable in {0} moves", static_cast<unsigned long>(std::max(grade.optimum, 0)));
}

void LiveProof::Begin(const StageDescription& stage) {
    auto rules = std::make_shared<const rules::RulesStage>(BuildStageRules(stage, PLACE));
    search_.Begin([rules](const std::atomic<bool>* cancel) {
        rules::SearchBudget budget = rules::Grader::DefaultBudget();
        // In the browser the proof runs in a frame: kept as small as a hint's there.
        budget.maxStates = OffThreadSearch<Answer>::THREADED ? MAX_STATES : 50'000;
        budget.maxSeconds = OffThreadSearch<Answer>::THREADED ? MAX_SECONDS : 0.25;
        budget.cancel = cancel;
        Answer a;
        a.grade = rules::Grader(*rules, budget).Measure(false);  // routes are not part of the score
        a.solvable = a.grade.solvable;
        a.outOfBudget = a.grade.outOfBudget;
        return a;
    });
}

}  // namespace pobbin
