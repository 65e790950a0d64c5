// Frame times of the ending's journey, from its first hop to the card, in a window (run it under
// xvfb-run with Mesa's software renderer): the journey must hold 60 frames a second where the
// stages do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "bench/BenchTiming.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "presentation/EndingJourney.hpp"
#include "stages/ScenesPath.hpp"

using namespace pobbin;

namespace {

using Clock = std::chrono::steady_clock;

// Plays the ending once in a harness and window of its own and prints one line of timings that
// starts with label. Any failure on the way ends the whole process with status 1, so a run that
// cannot open its window or find its journey prints no timings.
void Journey(const char* label, bool partialRedraw) {
    Harness harness;
    SdlBackendOptions options;
    options.fixedStep = true;  // unpaced: measure the frame itself, not the display's rhythm
    options.vsync = false;
    options.audio = false;
    // The one setting that differs between the two runs, so their figures can be compared
    // directly.
    options.partialRedraw = partialRedraw;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "bench_ending: %s\n", error.c_str());
        std::exit(1);
    }
    harness.engine().SetBackend(backend.get());
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error)) {
        std::fprintf(stderr, "bench_ending: %s\n", error.c_str());
        std::exit(1);
    }
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(ScenesPath::Result));
    // Taken after LoadNow returns, so the figure covers the first Frame call alone. It is printed
    // separately and stays out of times, where it would distort the maximum.
    const auto opened = Clock::now();
    harness.engine().Frame(backend->NextFrameDelta());
    const double first = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
    // Looked up only once a frame has run; the reference is tested again before each later frame,
    // so the loop also ends if the journey goes away.
    Ref<EndingJourney> journey = Object::FindObjectOfType<EndingJourney>();
    if (!journey) {
        std::fprintf(stderr, "bench_ending: the ending has no journey\n");
        std::exit(1);
    }
    std::vector<double> times;
    // The cap of 100000 frames ends the run even if the journey never reports that it has
    // finished.
    while (journey && !journey->finished() && times.size() < 100000) {
        auto t0 = Clock::now();
        harness.engine().Frame(backend->NextFrameDelta());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const auto slow = std::count_if(times.begin(), times.end(), [](double t) { return t > 1000.0 / 60; });
    // Kept as an iterator so that its distance from begin() gives the frame's index, counted from
    // 0 at the first frame after the opening one; among equal maxima it is the earliest.
    const auto longest = std::max_element(times.begin(), times.end());
    std::printf("%s: %zu frames at %d x %d, median %.2f ms, 99th percentile %.2f ms, max %.2f ms (frame %ld), %ld over 16.7 ms; the scene's first frame %.1f ms\n",
                label, times.size(), backend->drawableWidth(), backend->drawableHeight(), bench::Percentile(times, 0.5),
                bench::Percentile(times, 0.99), *longest, static_cast<long>(longest - times.begin()), static_cast<long>(slow), first);
}

}  // namespace

int main() {
    Log::SetEcho(false);
    Journey("ending journey (partial redraw, as the game draws)", true);
    Journey("ending journey, whole frames", false);
    return 0;
}
