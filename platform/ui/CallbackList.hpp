#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pobbin {

// An ordered list of callbacks that a widget raises (a button's click, a slider's change).
// Screens replace the whole list at run time, so RemoveAllListeners and assignment are ordinary use.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint32_t;

    Id AddListener(Callback callback) {
        if (!callback) return 0;
        Id id = ++lastId_;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    // Replaces every callback by this one.
    void Set(Callback callback) {
        RemoveAllListeners();
        AddListener(std::move(callback));
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    // Runs the callbacks in order. A callback may change the list; the change counts from the next call.
    void Invoke(Args... args) const {
        std::vector<Entry> copy = entries_;
        for (const Entry& e : copy) e.callback(args...);
    }

private:
    struct Entry {
        Id id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace pobbin
