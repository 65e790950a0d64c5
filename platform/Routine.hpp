#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace pobbin {

// Identifies a running routine; empty when the routine could not start.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A resumable behaviour written as a C++20 coroutine: `Routine Blink() { co_await WaitSeconds(1); ... }`.
// Started through Component::StartRoutine, which owns it from then on.
class Routine {
public:
    struct Wait {
        enum class Kind { NextFrame, Seconds, Realtime, Until, While, EndOfFrame };
        Kind kind = Kind::NextFrame;
        double until = 0;     // for Seconds (scaled) and Realtime (unscaled)
        long frame = 0;       // the frame in which the routine suspended
        std::function<bool()> predicate;
    };

    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  // a routine awaited from this one
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Other()` runs the other routine to its end before this one goes on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) const noexcept { parent.promise().child = child; }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return {Release()}; }

private:
    Handle handle_;
};

namespace detail {
void SuspendOn(Routine::Handle h, Routine::Wait::Kind kind, double seconds, std::function<bool()> predicate);

struct WaitAwaiter {
    Routine::Wait::Kind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SuspendOn(h, kind, seconds, std::move(predicate)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits that a routine can await. Every wait lasts at least until the next frame.
inline detail::WaitAwaiter NextFrame() { return {Routine::Wait::Kind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {Routine::Wait::Kind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter WaitSeconds(double s) { return {Routine::Wait::Kind::Seconds, s, {}}; }
inline detail::WaitAwaiter WaitSecondsRealtime(double s) { return {Routine::Wait::Kind::Realtime, s, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> p) { return {Routine::Wait::Kind::Until, 0, std::move(p)}; }
inline detail::WaitAwaiter WaitWhile(std::function<bool()> p) { return {Routine::Wait::Kind::While, 0, std::move(p)}; }

}  // namespace pobbin
