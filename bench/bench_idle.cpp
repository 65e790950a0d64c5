// What the game costs the machine while nobody touches it: the game runs in its window (start this
// under xvfb-run with Mesa's software renderer) on the title, on stages at rest and behind a
// tutorial card, and its processor time over a stretch of seconds is read from /proc.
//   bench_idle [--seconds S] [--repeat N] [--settle S]
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchProcess.hpp"
#include "bench/BenchTiming.hpp"

namespace fs = std::filesystem;

namespace {

struct Scenario {
    std::string name;
    std::vector<std::string> arguments;
};

// User and system time of a process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    if (stat.empty()) return -1;
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Share of one core the program used between settle and settle + seconds after its launch; -1 when
// it did not stay up that long.
double IdleShare(const std::string& program, const std::vector<std::string>& arguments, double settle, double seconds) {
    pid_t pid = pobbin::bench::Launch(program, arguments);
    if (pid < 0) return -1;
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const double before = CpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double after = CpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (before < 0 || after < 0) return -1;
    return (after - before) / wall;
}

std::string Median(std::vector<double> shares) {
    if (std::any_of(shares.begin(), shares.end(), [](double s) { return s < 0; })) return "did not stay up";
    char out[160];
    std::snprintf(out, sizeof out, "median %.1f %% of a core (from %.1f to %.1f %%)", pobbin::bench::Percentile(shares, 0.5) * 100,
                  *std::min_element(shares.begin(), shares.end()) * 100, *std::max_element(shares.begin(), shares.end()) * 100);
    return out;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5, settle = 6;
    int repeat = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds") seconds = std::atof(argv[i + 1]);
        if (a == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--settle") settle = std::atof(argv[i + 1]);
    }
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "pobbin";
    std::error_code ec;
    const fs::path data = fs::temp_directory_path(ec) / ("pobbin-bench-idle-" + std::to_string(::getpid()));
    const std::vector<std::string> common{"--window", "1280x720", "--data-dir", data.string()};
    // The opening show and any tutorial's arrival are over by the time the measuring starts.
    const std::vector<Scenario> scenarios{
        {"the title", {}},
        {"stage 1-1 at rest (its two-page card closed)", {"--stage", "1-1", "--press", "Return@2.5,Return@3.5"}},
        {"stage 6-10 (bobbing pickables, clouds)", {"--stage", "6-10"}},
        {"stage 1-2 behind its tutorial card", {"--stage", "1-2"}},
    };
    std::printf("idle processor time with no input, %.0f s measured after %.0f s, %d runs each, 1280 x 720\n", seconds,
                settle, repeat);
    for (const Scenario& s : scenarios) {
        std::vector<double> shares;
        for (int r = 0; r < repeat; ++r) {
            fs::remove_all(data, ec);
            fs::create_directories(data, ec);
            std::vector<std::string> arguments = common;
            arguments.insert(arguments.end(), s.arguments.begin(), s.arguments.end());
            shares.push_back(IdleShare(game.string(), arguments, settle, seconds));
        }
        std::printf("  %-46s %s\n", s.name.c_str(), Median(shares).c_str());
    }
    fs::remove_all(data, ec);
    // Debian puts games in /usr/games, which a shell's path need not hold.
    const std::string other = OnPath("neverball") ? "neverball" : ::access("/usr/games/neverball", X_OK) == 0 ? "/usr/games/neverball" : "";
    if (other.empty()) {
        std::printf("  no comparison: neverball is not installed (scripts/setup-bench installs it)\n");
        return 0;
    }
    // Its settings in a home of its own, so a player's are neither read nor written: windowed at the
    // same size as ours.
    const fs::path home = fs::temp_directory_path(ec) / ("pobbin-bench-idle-home-" + std::to_string(::getpid()));
    fs::create_directories(home / ".neverball", ec);
    std::ofstream(home / ".neverball" / "neverballrc") << "fullscreen 0\nwidth 1280\nheight 720\n";
    ::setenv("HOME", home.c_str(), 1);
    std::vector<double> shares;
    for (int r = 0; r < repeat; ++r) shares.push_back(IdleShare(other, {}, settle, seconds));
    fs::remove_all(home, ec);
    std::printf("  %-46s %s\n", "neverball's title, for comparison", Median(shares).c_str());
    return 0;
}
