#pragma once
#include <atomic>
#include <future>
#include <memory>
#include <optional>

#include "rules/Solver.hpp"

namespace pobbin {

// One search for a hint, on a thread of its own so the game's frames and input go on while it
// thinks. The stage's rules are shared read-only; the position is copied. A search no longer wanted
// is called off, and one still running when this goes away is stopped and waited for.
class HintSearch {
public:
    // Budget of a search off the game's thread: larger than a frame could hold, small enough for a phone.
    static constexpr long MAX_STATES = 500'000;
    static constexpr double MAX_SECONDS = 5.0;

    HintSearch() = default;
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;
    ~HintSearch();

    void Begin(std::shared_ptr<const rules::RulesStage> rules, const rules::StageState& from);
    void Cancel();
    bool Running() const { return result_.valid(); }
    // The finished search's answer, once; nothing while it runs or when none was begun.
    std::optional<rules::Solution> TakeResult();

private:
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::future<rules::Solution> result_;
};

}  // namespace pobbin
