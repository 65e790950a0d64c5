// How soon the main menu answers after launch, and the frame times while a player switches pages
// and worlds, in a 1280 x 720 window (run it under xvfb-run with Mesa's software renderer).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/SceneList.hpp"
#include "bench/BenchTiming.hpp"
#include "bench/BenchWindow.hpp"
#include "content/GameAssets.hpp"
#include "menus/MenuManager.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"

using namespace pobbin;

namespace {

using Clock = std::chrono::steady_clock;

using bench::Percentile;
using bench::SecondsSinceProcessStart;

// The title page is up and its first button holds the keyboard focus: a key press now acts.
bool MenuAnswers() {
    MenuManager* menu = Object::FindObjectOfType<MenuManager>();
    EventSystem* events = EventSystem::current();
    SceneObject* title = menu ? menu->pages[0].Get() : nullptr;
    return title && title->activeInHierarchy() && events && events->enabled() && events->currentSelectedGameObject();
}

struct Step {
    KeyCode key;
    int frames;  // frames to run after the press: long enough for the slide or fade to end
};

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    std::string dumpPath;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--dump" && i + 1 < argc) dumpPath = argv[++i];

    Harness harness;
    auto backend = bench::OpenWindow(harness, "bench_menu");
    std::string error;
    const double windowOpen = SecondsSinceProcessStart() * 1000;
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error)) {
        std::fprintf(stderr, "bench_menu: %s\n", error.c_str());
        return 1;
    }
    const double registered = SecondsSinceProcessStart() * 1000;
    SceneManager::LoadNow(0);  // the loader, as the game starts
    int framesToMenu = 0;
    std::string loaderFrames;  // what each frame up to the menu took
    while (!MenuAnswers() && framesToMenu < 600) {
        auto t0 = Clock::now();
        harness.engine().Frame(backend->NextFrameDelta());
        ++framesToMenu;
        char part[64];
        std::snprintf(part, sizeof part, "%s%.0f", loaderFrames.empty() ? "" : ", ",
                      std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        loaderFrames += part;
    }
    std::printf("main menu interactive: %.1f ms from process start (%d frames through the loader; window open at %.1f ms, "
                "assets and scenes registered at %.1f ms; frames of %s ms)\n",
                SecondsSinceProcessStart() * 1000, framesToMenu, windowOpen, registered, loaderFrames.c_str());
    // The menu draws its other pages once, faintly, once the title has been up a moment: measured
    // apart, up to the last of them.
    std::vector<double> launch;
    std::string warming;
    for (int i = 0; i < 240 && Object::FindObjectOfType<MenuManager>()->warmUpPages; ++i) {
        auto t0 = Clock::now();
        harness.engine().Frame(backend->NextFrameDelta());
        launch.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (launch.back() > 16.7) warming += (warming.empty() ? "" : ", ") + std::to_string(static_cast<int>(launch.back()));
    }
    std::printf("the title's next %zu frames (the other pages drawn in advance): median %.2f ms, max %.2f ms (over 16.7 ms: %s)\n",
                launch.size(), Percentile(launch, 0.5), *std::max_element(launch.begin(), launch.end()),
                warming.empty() ? "none" : warming.c_str());

    // A fresh save: stage 1 is the only open stage, so Right from it reaches the next-world arrow,
    // and over a world with nothing open the arrow keeps the focus for the next press.
    const std::vector<Step> steps = {
        {KeyCode::Return, 40},                                                             // title -> stage selection
        {KeyCode::RightArrow, 10}, {KeyCode::Return, 45}, {KeyCode::Return, 45}, {KeyCode::Return, 45},  // worlds 2, 3, 1
        {KeyCode::Escape, 30},                                                              // title
        {KeyCode::DownArrow, 5},   {KeyCode::LeftArrow, 5},  {KeyCode::Return, 40},          // awards
        {KeyCode::RightArrow, 30}, {KeyCode::LeftArrow, 30},                                 // its two pages
        {KeyCode::Escape, 40},     {KeyCode::Escape, 30},                                    // stage selection, title
        {KeyCode::DownArrow, 5},   {KeyCode::Return, 40},                                    // options
        {KeyCode::Escape, 40},     {KeyCode::Escape, 30},
    };
    std::vector<double> times, renders, redrawn;
    const auto screen = [&] { return static_cast<double>(backend->drawableWidth()) * backend->drawableHeight(); };
    for (const Step& step : steps) {
        backend->PushKey(step.key, true);
        for (int i = 0; i < step.frames; ++i) {
            if (i == 1) backend->PushKey(step.key, false);
            auto t0 = Clock::now();
            harness.engine().Frame(backend->NextFrameDelta());
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            renders.push_back(backend->lastRenderSeconds() * 1000.0);
            redrawn.push_back(static_cast<double>(backend->renderer().redrawnRegion().pixels()) / screen());
        }
    }
    if (!dumpPath.empty()) {
        std::ofstream out(dumpPath);
        // Per frame: the whole frame and the part of it spent drawing, in milliseconds, and the
        // share of the screen it redrew (0: nothing drawn or shown).
        for (std::size_t i = 0; i < times.size(); ++i) out << times[i] << ' ' << renders[i] << ' ' << redrawn[i] << '\n';
    }
    const auto over = std::count_if(times.begin(), times.end(), [](double t) { return t > 16.7; });
    std::printf("page and world switches: %zu frames at %d x %d, median %.2f ms, 99th percentile %.2f ms, max %.2f ms, "
                "%ld over 16.7 ms\n",
                times.size(), backend->drawableWidth(), backend->drawableHeight(), Percentile(times, 0.5),
                Percentile(times, 0.99), *std::max_element(times.begin(), times.end()), static_cast<long>(over));
    double redrawnSum = 0;
    for (double r : redrawn) redrawnSum += r;
    const auto shown = std::count_if(redrawn.begin(), redrawn.end(), [](double r) { return r > 0; });
    std::printf("redrawn: %.0f %% of the screen a frame on average; %ld of the %zu frames showed anything\n",
                100 * redrawnSum / static_cast<double>(std::max<std::size_t>(1, redrawn.size())), static_cast<long>(shown),
                redrawn.size());
    return 0;
}
