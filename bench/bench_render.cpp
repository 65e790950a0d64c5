// Frame times of stage 1-1 in a 1280 x 720 window (run it under xvfb-run with Mesa's software
// renderer), and the time from process start to the first frame on screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "backends/headless/Harness.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "app/SceneList.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"

using namespace pobbin;

namespace {

using Clock = std::chrono::steady_clock;

// Seconds since this process was started, from the kernel's record of its start time.
double SecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    double started = std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - started;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

struct Run {
    std::unique_ptr<Harness> harness;
    std::unique_ptr<SdlBackend> backend;
};

Run Open(bool multisample) {
    Run r;
    r.harness = std::make_unique<Harness>();
    SdlBackendOptions options;
    options.fixedStep = true;  // unpaced: measure the frame itself, not the display's rhythm
    options.vsync = false;
    options.audio = false;
    options.multisample = multisample;
    std::string error;
    r.backend = SdlBackend::Create(options, error);
    if (!r.backend) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        std::exit(1);
    }
    r.harness->engine().SetBackend(r.backend.get());
    std::string why;
    if (!RegisterGameAssets(why) || !RegisterGameScenes(why)) {
        std::fprintf(stderr, "bench_render: %s\n", why.c_str());
        std::exit(1);
    }
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName("1-1")));
    return r;
}

void Frames(bool multisample, int count, double mainEntry) {
    auto start = Clock::now();
    Run r = Open(multisample);
    r.harness->engine().Frame(r.backend->NextFrameDelta());
    double firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
    if (mainEntry >= 0)
        std::printf("time to first frame: %.1f ms from process start (%.1f ms of it opening the window and drawing)\n",
                    SecondsSinceProcessStart() * 1000, firstFrame * 1000);
    for (int i = 0; i < 30; ++i) r.harness->engine().Frame(r.backend->NextFrameDelta());  // warm caches
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto t0 = Clock::now();
        r.harness->engine().Frame(r.backend->NextFrameDelta());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const RenderStats& s = r.backend->renderer().stats();
    std::printf("%s: %d frames at %d x %d, median %.2f ms, 99th percentile %.2f ms, max %.2f ms (%d draw calls, %d instances, %d triangles)\n",
                multisample ? "default (4x multisampling on a GPU, single-sampled on software)" : "multisampling off", count, r.backend->drawableWidth(), r.backend->drawableHeight(),
                Percentile(times, 0.5), Percentile(times, 0.99), *std::max_element(times.begin(), times.end()), s.drawCalls, s.instances, s.triangles);
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    int frames = 600;
    bool both = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (a == "--also-without-multisampling") both = true;
    }
    Frames(true, frames, 0);
    if (both) Frames(false, frames, -1);
    return 0;
}
