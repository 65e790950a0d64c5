#pragma once
#include <memory>
#include <optional>

#include "flow/OffThreadSearch.hpp"
#include "rules/Solver.hpp"

namespace pobbin {

// One search for a hint, on a thread of its own so the game's frames and input go on while it
// thinks. The stage's rules are shared read-only; the position is copied. A search no longer wanted
// is called off (it stops at its next step); one still running when this goes away is stopped and
// waited for.
class HintSearch {
public:
    // Budget of a search off the game's thread: larger than a frame could hold, small enough for a phone.
    static constexpr long MAX_STATES = 500'000;
    static constexpr double MAX_SECONDS = 5.0;

    void Begin(std::shared_ptr<const rules::RulesStage> rules, const rules::StageState& from);
    void Cancel() { search_.Cancel(); }
    bool Running() const { return search_.Running(); }
    // The finished search's answer, once; nothing while it runs or when none was begun.
    std::optional<rules::Solution> TakeResult() { return search_.Take(); }

private:
    OffThreadSearch<rules::Solution> search_;
};

}  // namespace pobbin
