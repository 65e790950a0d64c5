#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace pobbin {

class Component;

// Runs the routines of every component. A routine runs at once up to its first wait when started,
// then resumes in the frame phase its wait belongs to. A routine that awaits another routine runs that
// one on a stack above itself and goes on when it ends.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    // Resumes every routine whose wait is over; endOfFrame selects the end-of-frame waiters.
    void Tick(bool endOfFrame);
    void Clear();

private:
    struct Task {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        std::vector<Routine::Handle> stack;
        bool stopRequested = false;
        bool running = false;
    };

    bool Ready(const Task& task, bool endOfFrame) const;
    void Advance(Task& task);
    static void DestroyStack(Task& task);
    void Compact();

    std::vector<std::unique_ptr<Task>> tasks_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace pobbin
