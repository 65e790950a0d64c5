/*
 * Checks a search's state count, byte estimate and elapsed time against its budget, and records
 * the first limit passed as a message that also serves as the spent flag.
 */
#include "rules/SearchBudget.hpp"

#include <cstdio>

namespace pobbin::rules {

namespace {
constexpr long CLOCK_EVERY = 1024;
}  // namespace

bool BudgetMeter::Allows(long states, std::size_t bytes) {
    // Once spent, the meter stays spent and keeps its first message.
    if (Spent()) return false;
    const std::string within = "too large to search within ";
    if (states > budget_.maxStates) {
        message_ = within + std::to_string(budget_.maxStates) + " states";
    } else if (bytes > budget_.maxBytes) {
        message_ = within + std::to_string(budget_.maxBytes >> 20) + " MB (" + std::to_string(states) + " states)";
    } else if (++calls_ % CLOCK_EVERY == 0) {
        // Read on every 1024th call that passes the other two checks, so a time overrun is noticed
        // late.
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        if (spent.count() > budget_.maxSeconds) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", budget_.maxSeconds);
            message_ = within + seconds + " s (" + std::to_string(states) + " states)";
        }
    }
    return !Spent();
}

}  // namespace pobbin::rules
