#pragma once
// Kills a child process at a chosen moment of its writing, for the tests that show a write killed at
// any moment leaves whole files.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>

namespace pobbin::testing {

// Forks; the child runs `writeForEver`, which calls `started()` once its first write is done and
// never returns. The kill comes `delayMicros` after that call, however slow the machine is.
// Returns true once the child is reaped, killed by the signal.
inline bool KillMidWrite(const std::function<void(const std::function<void()>& started)>& writeForEver, long delayMicros) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(ready[0]);
        writeForEver([&] {
            if (write(ready[1], "s", 1) != 1) _exit(1);
        });
        _exit(1);
    }
    close(ready[1]);
    char started = 0;
    const bool didStart = read(ready[0], &started, 1) == 1;
    close(ready[0]);
    const timespec pause{0, delayMicros * 1000};
    if (didStart) nanosleep(&pause, nullptr);
    kill(child, SIGKILL);
    int status = 0;
    return waitpid(child, &status, 0) == child && didStart && WIFSIGNALED(status);
}

}  // namespace pobbin::testing
