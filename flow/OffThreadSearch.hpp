#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace pobbin {

// A search run on a thread of its own, so the game's frames and input go on while it thinks (a
// hint, the editor's proof). A search no longer wanted is called off and never waited for: it stops
// at its next step. Only when this goes away are the searches still stopping waited for.
//
// The browser build has no threads: there a search runs in the frame that asks for its answer, so
// its callers give it a budget small enough not to hold that frame up for long.
template <typename Result>
class OffThreadSearch {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool THREADED = false;
#else
    static constexpr bool THREADED = true;
#endif
    // The search gets the flag that calls it off (for its SearchBudget).
    using Search = std::function<Result(const std::atomic<bool>* cancel)>;

    OffThreadSearch() = default;
    OffThreadSearch(const OffThreadSearch&) = delete;
    OffThreadSearch& operator=(const OffThreadSearch&) = delete;
    ~OffThreadSearch() {
        Cancel();
        for (auto& search : stopping_)
            if (Started(search)) search.wait();
    }

    void Begin(Search search) {
        Cancel();
        cancel_ = std::make_shared<std::atomic<bool>>(false);
        result_ = std::async(THREADED ? std::launch::async : std::launch::deferred,
                             [search = std::move(search), cancel = cancel_] { return search(cancel.get()); });
    }

    void Cancel() {
        std::erase_if(stopping_, [](std::future<Result>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        if (!result_.valid()) return;
        cancel_->store(true);
        if (Started(result_)) stopping_.push_back(std::move(result_));  // one never started is simply dropped
        result_ = {};
    }

    bool Running() const { return result_.valid(); }

    // The finished search's answer, once; nothing while it runs or when none was begun. A deferred
    // search reports "deferred", not "ready": it runs in the get() here.
    std::optional<Result> Take() {
        if (!result_.valid() || result_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return std::nullopt;
        return result_.get();
    }

    // Waits for the answer (tests and tools).
    std::optional<Result> Wait() {
        if (!result_.valid()) return std::nullopt;
        return result_.get();
    }

private:
    static bool Started(std::future<Result>& f) { return f.wait_for(std::chrono::seconds(0)) != std::future_status::deferred; }

    std::shared_ptr<std::atomic<bool>> cancel_;
    std::future<Result> result_;
    std::vector<std::future<Result>> stopping_;
};

}  // namespace pobbin
