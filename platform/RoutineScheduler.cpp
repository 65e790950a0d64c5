/*
 * Runs coroutines as tasks, each a stack of handles whose top is the innermost awaited routine. An
 * await records its wait in the promise; Tick asks Ready about the top of each stack and lets
 * Advance resume it. A stop destroys a suspended stack at once but only flags a running one.
 * Finished tasks stay in the list with an empty stack until Compact removes them, which must not
 * happen during a tick.
 */
#include "platform/RoutineScheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.hpp"
#include "platform/Time.hpp"

namespace pobbin {

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends; the game keeps running.
    try {
        // Rethrows the exception in flight to learn its type. After the log line the routine
        // counts as finished, so a parent awaiting it goes on.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine", std::string("a routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("routine", "a routine stopped on an unknown error");
    }
}

namespace detail {
void SuspendOn(Routine::Handle h, Routine::Wait::Kind kind, double seconds, std::function<bool()> predicate) {
    Routine::Wait& w = h.promise().wait;
    w.kind = kind;
    w.frame = Time::frameCount;
    w.predicate = std::move(predicate);
    // Deadlines are absolute: WaitSeconds(1) begun at time 5.0 is over once the time reaches 6.0.
    if (kind == Routine::Wait::Kind::Seconds) w.until = Time::time + seconds;
    if (kind == Routine::Wait::Kind::Realtime) w.until = Time::unscaledTime + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = &owner;
    task->stack.push_back(h);
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle{ref.id};
    // The task is already in the list, so the routine's first stretch can be found by Stop,
    // StopAll and IsRunning.
    Advance(ref);
    return handle;
}

void RoutineScheduler::DestroyStack(Task& task) {
    // Innermost first, so a nested routine's locals are gone before those of the parent that
    // awaited it.
    for (auto it = task.stack.rbegin(); it != task.stack.rend(); ++it) it->destroy();
    task.stack.clear();
}

void RoutineScheduler::Advance(Task& task) {
    task.running = true;
    while (!task.stack.empty() && !task.stopRequested) {
        Routine::Handle top = task.stack.back();
        top.resume();
        // The routine may have been stopped during its own resume; its frames are then destroyed
        // below, once nothing in them is executing.
        if (task.stopRequested) break;
        if (top.done()) {
            top.destroy();
            task.stack.pop_back();
            continue;  // the parent goes on at once
        }
        // Taking the handle out of the promise hands its ownership to the stack and keeps the same
        // child from being pushed twice.
        if (Routine::Handle child = std::exchange(top.promise().child, {})) {
            task.stack.push_back(child);
            continue;  // a nested routine runs at once up to its first wait
        }
        break;
    }
    task.running = false;
    if (task.stopRequested) DestroyStack(task);
}

bool RoutineScheduler::Ready(const Task& task, bool endOfFrame) const {
    if (task.stack.empty() || task.stopRequested) return false;
    const Routine::Wait& w = task.stack.back().promise().wait;
    using K = Routine::Wait::Kind;
    // This wait skips the frame test below, so one begun earlier in a frame can end in that same
    // frame.
    if (w.kind == K::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // Holds back even WaitSeconds(0), or a predicate that is already true, until the frame count
    // has moved on.
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
        case K::NextFrame: return true;
        case K::Seconds: return Time::time >= w.until;
        case K::Realtime: return Time::unscaledTime >= w.until;
        case K::Until: return !w.predicate || w.predicate();
        case K::While: return !w.predicate || !w.predicate();
        case K::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::Tick(bool endOfFrame) {
    ++ticking_;
    // Routines started during this tick wait for the next one.
    std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A routine started from here may make the list reallocate; the reference survives because
        // each task has its own allocation.
        Task& task = *tasks_[i];
        if (Ready(task, endOfFrame)) Advance(task);
    }
    --ticking_;
    // Removing entries earlier would shift the indices that this tick, or one around it, still
    // walks.
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A running task is kept even with an empty stack, because Advance still uses it.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const std::unique_ptr<Task>& t) { return t->stack.empty() && !t->running; }),
                 tasks_.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& t : tasks_) {
        // Ids start at 1, so an empty handle matches no task.
        if (t->id != handle.id) continue;
        if (t->running) {
            t->stopRequested = true;  // destroyed when its resume returns
        } else {
            DestroyStack(*t);
        }
    }
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& t : tasks_) {
        if (t->owner != &owner || t->stack.empty()) continue;
        if (t->running) {
            t->stopRequested = true;
        } else {
            DestroyStack(*t);
        }
    }
    if (ticking_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& t : tasks_)
        if (t->id == handle.id) return !t->stack.empty() && !t->stopRequested;
    return false;
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (const auto& t : tasks_)
        if (!t->stack.empty() && !t->stopRequested) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks_) {
        if (t->running) {
            t->stopRequested = true;
        } else {
            DestroyStack(*t);
        }
    }
    if (ticking_ == 0) tasks_.clear();
}

}  // namespace pobbin
