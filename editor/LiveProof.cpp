#include "editor/LiveProof.hpp"

#include <chrono>

namespace pobbin {

namespace {
#ifdef __EMSCRIPTEN__
// The browser build has no threads: the proof runs in the frame that asks for it, kept small.
constexpr auto POLICY = std::launch::deferred;
constexpr long STATES = 50'000;
constexpr double SECONDS = 0.25;
#else
constexpr auto POLICY = std::launch::async;
constexpr long STATES = LiveProof::MAX_STATES;
constexpr double SECONDS = LiveProof::MAX_SECONDS;
#endif
}  // namespace

std::string LiveProof::Answer::Summary() const {
    if (outOfBudget) return "too large to prove here";
    if (!solvable) return "no way to the goal";
    return "solvable in " + std::to_string(grade.optimum) + (grade.optimum == 1 ? " move" : " moves");
}

LiveProof::~LiveProof() {
    Cancel();
    for (auto& proof : retired_)
        if (proof.valid() && proof.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) proof.wait();
}

void LiveProof::Begin(const StageDescription& stage) {
    Cancel();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto rules = std::make_shared<const rules::RulesStage>(BuildStageRules(stage, PLACE));
    result_ = std::async(POLICY, [rules, cancel = cancel_] {
        rules::SearchBudget budget = rules::Grader::DefaultBudget();
        budget.maxStates = STATES;
        budget.maxSeconds = SECONDS;
        budget.cancel = cancel.get();
        Answer a;
        a.grade = rules::Grader(*rules, budget).Measure(false);  // routes are not part of the score
        a.solvable = a.grade.solvable;
        a.outOfBudget = a.grade.outOfBudget;
        return a;
    });
}

void LiveProof::Cancel() {
    Prune();
    if (!result_.valid()) return;
    cancel_->store(true);
    // A deferred proof (the browser's) never started: dropping it is enough.
    if (result_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) retired_.push_back(std::move(result_));
    result_ = {};
}

void LiveProof::Prune() {
    std::erase_if(retired_, [](std::future<Answer>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

std::optional<LiveProof::Answer> LiveProof::TakeAnswer() {
    if (!result_.valid()) return std::nullopt;
    if (result_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return std::nullopt;
    return result_.get();
}

std::optional<LiveProof::Answer> LiveProof::Wait() {
    if (!result_.valid()) return std::nullopt;
    return result_.get();
}

}  // namespace pobbin
