#pragma once
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/Grader.hpp"
#include "stages/StageDescription.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

// Proves the stage being edited while the player goes on editing: the stage is graded on a thread
// of its own within a budget, and an edit calls off the proof of the stage it replaced. The figures
// are those `pobbin grade` prints.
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
        std::string Summary() const;
    };

    LiveProof() = default;
    LiveProof(const LiveProof&) = delete;
    LiveProof& operator=(const LiveProof&) = delete;
    ~LiveProof();

    void Begin(const StageDescription& stage);
    void Cancel();
    bool Running() const { return result_.valid(); }
    // The finished proof's answer, once; nothing while it runs.
    std::optional<Answer> TakeAnswer();
    // Waits for the proof (tests and the command line).
    std::optional<Answer> Wait();

private:
    void Prune();

    std::shared_ptr<std::atomic<bool>> cancel_;
    std::future<Answer> result_;
    // Proofs called off and not yet stopped: an edit never waits for one (it ends at its next step,
    // and is waited for only when the editor goes away).
    std::vector<std::future<Answer>> retired_;
};

}  // namespace pobbin
