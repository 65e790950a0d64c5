#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace pobbin::rules {

// How far a search over a stage may go before it gives up: a stage made of many independent parts
// (dozens of items, pieces on beats that never line up) has more states than any machine can hold,
// so every search stops at these and says so rather than running out of memory or never answering.
struct SearchBudget {
    static constexpr long DEFAULT_STATES = 2'000'000;
    static constexpr std::size_t DEFAULT_BYTES = std::size_t{512} << 20;
    static constexpr double DEFAULT_SECONDS = 4.0;

    long maxStates = DEFAULT_STATES;
    std::size_t maxBytes = DEFAULT_BYTES;  // an estimate of what the search holds, not the process's size
    double maxSeconds = DEFAULT_SECONDS;   // wall clock: a stage whose every turn is costly stops here
};

// Keeps one search to its budget and says, once it is spent, which part ran out.
class BudgetMeter {
public:
    explicit BudgetMeter(const SearchBudget& budget)
        : budget_(budget), start_(std::chrono::steady_clock::now()) {}

    // False once the search holds more than its budget allows; the clock is read every so often.
    bool Allows(long states, std::size_t bytes);
    bool Spent() const { return !message_.empty(); }
    // "too large to search within N states" (or MB, or seconds), empty while within the budget.
    const std::string& Message() const { return message_; }

private:
    SearchBudget budget_;
    std::chrono::steady_clock::time_point start_;
    long calls_ = 0;
    std::string message_;
};

}  // namespace pobbin::rules
