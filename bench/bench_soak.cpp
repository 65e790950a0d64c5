// Whether the game's memory grows with play: random keys across the menus and stages for a long
// stretch (ten minutes unless told), in its window (start this under xvfb-run with Mesa's software
// renderer), its resident memory read every few seconds. Random keys sometimes quit the game
// (Escape on the title, then Return): it is started again on the same save and each run is
// reported on its own.
//   bench_soak [--seconds S] [--sample S] [--seed N]
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchProcess.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double KEY_EVERY = 0.25;  // seconds between presses
constexpr double WARM_UP = 30;      // seconds before growth counts: the first stage and pages load
// Weighted as a player's hands are: mostly hops and choices. Escape is rare, or the keys would
// spend their time on the title's quit question rather than in stages.
const char* const KEYS[] = {"Up", "Up", "Up", "Up", "Down", "Down", "Down", "Down", "Left", "Left", "Left", "Left",
                            "Right", "Right", "Right", "Right", "Return", "Return", "Return", "Return", "Space", "Space",
                            "Space", "Escape"};

struct Sample {
    double seconds;
    double mb;
};

std::string Presses(std::mt19937& random, double seconds) {
    std::uniform_int_distribution<std::size_t> pick(0, std::size(KEYS) - 1);
    std::string list;
    for (double t = 2; t < seconds; t += KEY_EVERY) {
        char item[40];
        std::snprintf(item, sizeof item, "%s%s@%.2f", list.empty() ? "" : ",", KEYS[pick(random)], t);
        list += item;
    }
    return list;
}

// The slope of a least-squares line through the samples after the warm-up, in MB a minute.
double GrowthPerMinute(const std::vector<Sample>& samples) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Sample& s : samples) {
        if (s.seconds < WARM_UP) continue;
        n += 1;
        sx += s.seconds;
        sy += s.mb;
        sxx += s.seconds * s.seconds;
        sxy += s.seconds * s.mb;
    }
    const double d = n * sxx - sx * sx;
    return n < 3 || d <= 0 ? 0 : (n * sxy - sx * sy) / d * 60;
}

void Report(int run, const std::vector<Sample>& samples) {
    if (samples.empty()) return;
    double peak = 0, settled = 1e30;
    for (const Sample& s : samples) {
        peak = std::max(peak, s.mb);
        if (s.seconds >= WARM_UP) settled = std::min(settled, s.mb);
    }
    const Sample& last = samples.back();
    if (last.seconds < WARM_UP) {
        std::printf("  run %d: %.0f s (quit by the keys), peak %.0f MB\n", run, last.seconds, peak);
        return;
    }
    std::printf("  run %d: %.0f s, after %.0f s: lowest %.1f MB, peak %.1f MB, last %.1f MB, trend %+.2f MB a minute\n", run,
                last.seconds, WARM_UP, settled, peak, last.mb, GrowthPerMinute(samples));
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 600, sample = 5;
    unsigned seed = 33;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds") seconds = std::max(10.0, std::atof(argv[i + 1]));
        if (a == "--sample") sample = std::max(0.5, std::atof(argv[i + 1]));
        if (a == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    }
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "pobbin";
    std::error_code ec;
    const fs::path data = fs::temp_directory_path(ec) / ("pobbin-bench-soak-" + std::to_string(::getpid()));
    fs::create_directories(data, ec);
    std::mt19937 random(seed);
    std::printf("resident memory under random keys (one every %.2f s, seed %u) for %.0f s at 1280 x 720, read every %.0f s\n",
                KEY_EVERY, seed, seconds, sample);
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (int run = 1; elapsed() < seconds - 5; ++run) {
        const double left = seconds - elapsed();
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.0f", left);
        const pid_t pid = pobbin::bench::Launch(game.string(), {"--window", "1280x720", "--data-dir", data.string(), "--seconds",
                                                                limit, "--press", Presses(random, left)});
        const auto began = Clock::now();
        std::vector<Sample> samples;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sample));
            int status = 0;
            const long kb = pobbin::bench::ResidentKb(pid);
            if (::waitpid(pid, &status, WNOHANG) == pid || kb < 0) break;
            samples.push_back({std::chrono::duration<double>(Clock::now() - began).count(), static_cast<double>(kb) / 1024});
        }
        ::waitpid(pid, nullptr, 0);
        Report(run, samples);
    }
    fs::remove_all(data, ec);
    return 0;
}
