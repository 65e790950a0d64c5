// The skin screen in a 1280 x 720 window (run it under xvfb-run with Mesa's software renderer): how
// long it takes to open, from the scene load to the first frame that shows its panel and carousel,
// and the frame times while the carousel turns through every skin and back.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneList.hpp"
#include "bench/BenchTiming.hpp"
#include "backends/headless/Harness.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"
#include "progress/SaveSystem.hpp"
#include "skins/SkinUIController.hpp"
#include "skins/UnlockableBag.hpp"
#include "stages/ScenesPath.hpp"

using namespace pobbin;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

struct Window {
    std::unique_ptr<Harness> harness;
    std::unique_ptr<SdlBackend> backend;
    void Frame() { harness->engine().Frame(backend->NextFrameDelta()); }
};

Window Open(bool partialRedraw) {
    Window w;
    w.harness = std::make_unique<Harness>();
    SaveSystem::ResetForTests();
    SdlBackendOptions options;
    options.fixedStep = true;  // unpaced: the frame itself, not the display's rhythm
    options.vsync = false;
    options.audio = false;
    options.partialRedraw = partialRedraw;
    std::string error;
    w.backend = SdlBackend::Create(options, error);
    if (!w.backend || !RegisterGameAssets(error) || !RegisterGameScenes(error)) {
        std::fprintf(stderr, "bench_skins: %s\n", error.c_str());
        std::exit(1);
    }
    w.harness->engine().SetBackend(w.backend.get());
    return w;
}

// From the load of the skin scene to the end of the first frame drawn with its panel open.
double OpenScreen(Window& w) {
    auto t0 = Clock::now();
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(ScenesPath::SkinUI));
    for (int i = 0; i < 10; ++i) {
        w.Frame();
        SkinUIController* c = SkinUIController::instance.Get();
        if (c && c->panelOpen()) break;
    }
    w.Frame();  // the frame that shows what opening put there
    return Ms(t0);
}

std::string dumpPath;

void Turn(const char* label, bool partialRedraw) {
    Window w = Open(partialRedraw);
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i) opens.push_back(OpenScreen(w));
    SkinUIController* c = SkinUIController::instance.Get();
    const int skins = c && c->skinBag ? c->skinBag->Count() : 0;
    std::vector<double> times;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            auto t0 = Clock::now();
            w.Frame();
            times.push_back(Ms(t0));
        }
    };
    // One skin further every 24 frames (0.4 s): through the whole row and back.
    for (int step = 0; c && step < 2 * (skins - 1); ++step) {
        step < skins - 1 ? c->Right() : c->Left();
        frames(24);
    }
    if (!dumpPath.empty()) {
        std::ofstream out(dumpPath, std::ios::app);
        for (double t : times) out << label << '\t' << t << '\n';
    }
    if (times.empty()) {
        std::fprintf(stderr, "bench_skins: the skin screen did not open\n");
        std::exit(1);
    }
    std::printf("%s: opening the skin screen %.1f ms the first time (skin models built), then median %.1f ms, max %.1f ms "
                "of %zu\n",
                label, opens.front(), bench::Percentile({opens.begin() + 1, opens.end()}, 0.5),
                *std::max_element(opens.begin() + 1, opens.end()), opens.size() - 1);
    std::printf("%s: carousel turning through %d skins and back, %zu frames at %d x %d: median %.2f ms, 99th percentile "
                "%.2f ms, max %.2f ms (60 frames a second is 16.67 ms)\n",
                label, skins, times.size(), w.backend->drawableWidth(), w.backend->drawableHeight(), bench::Percentile(times, 0.5),
                bench::Percentile(times, 0.99), *std::max_element(times.begin(), times.end()));
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--dump" && i + 1 < argc) dumpPath = argv[++i];
    Turn("default", true);
    Turn("whole frames (no partial redraw)", false);
    return 0;
}
