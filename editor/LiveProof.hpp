#pragma once
#include <optional>
#include <string>

#include "flow/OffThreadSearch.hpp"
#include "platform/ui/TextMessage.hpp"
#include "rules/Grader.hpp"
#include "stages/StageDescription.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

// Proves the stage being edited while the player goes on editing: the stage is graded on a thread
// of its own within a budget, and an edit calls off the proof of the stage it replaced without
// waiting for it. The figures are those `pobbin grade` prints.
class LiveProof {
public:
    // Jumps count on a made stage as on every stage past the first lessons.
    static constexpr StagePlace PLACE{2, 1};
    static constexpr long MAX_STATES = 300'000;
    static constexpr double MAX_SECONDS = 2.0;

    struct Answer {
        bool solvable = false;
        bool outOfBudget = false;
        rules::Grade grade;
        // "solvable in 7 moves", "no way to the goal", "too large to prove here"
        TextMessage SummaryMessage() const;  // for the label, in the player's language
        std::string Summary() const { return SummaryMessage().Render(nullptr); }
    };

    void Begin(const StageDescription& stage);
    void Cancel() { search_.Cancel(); }
    bool Running() const { return search_.Running(); }
    // The finished proof's answer, once; nothing while it runs.
    std::optional<Answer> TakeAnswer() { return search_.Take(); }
    // Waits for the proof (tests and the command line).
    std::optional<Answer> Wait() { return search_.Wait(); }

private:
    OffThreadSearch<Answer> search_;
};

}  // namespace pobbin
