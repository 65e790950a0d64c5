// Frame times of stage 1-1 in a 1280 x 720 window (run it under xvfb-run with Mesa's software
// renderer), and the time from process start to the first frame on screen. With --screens: the
// frame times of the menu, the stage selection, stages 1-1 and 6-10, the results and the skin
// screen at 1280 x 720 and 1920 x 1080 (the display must be 1920 x 1080 or larger).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "backends/headless/Harness.hpp"
#include "bench/BenchTiming.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "app/ResetGameState.hpp"
#include "app/SceneList.hpp"
#include "content/GameAssets.hpp"
#include "content/StageScenery.hpp"
#include "core/UnitMovement.hpp"
#include "flow/GameManager.hpp"
#include "flow/SceneTransition.hpp"
#include "flow/TransitionStripe.hpp"
#include "flow/TutorialManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Object.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "menus/MenuManager.hpp"
#include "skins/SkinUIController.hpp"
#include "stages/ScenesPath.hpp"

using namespace pobbin;

namespace {

using Clock = std::chrono::steady_clock;

using bench::Percentile;
using bench::SecondsSinceProcessStart;

struct Run {
    std::unique_ptr<Harness> harness;
    std::unique_ptr<SdlBackend> backend;
};

struct Mode {
    const char* label;
    bool multisample;
    bool partialRedraw;
    bool stage = true;  // false: no scene at all, so a frame is only clearing and presenting
    bool hud = true;      // false: the stage without its HUD, to see what the HUD costs
    bool scenery = true;  // false: no world look, clouds or effects
    int width = 1280, height = 720;
};

Run Open(const Mode& mode) {
    Run r;
    // Each mode is a run of its own: the process-wide state (the save and what it points into) starts
    // afresh with the resources the harness empties, or a later mode reads freed memory.
    r.harness = std::make_unique<Harness>(1.0f / 60.0f, ResetGameState);
    SdlBackendOptions options;
    options.fixedStep = true;  // unpaced: measure the frame itself, not the display's rhythm
    options.vsync = false;
    options.audio = false;
    options.multisample = mode.multisample;
    options.partialRedraw = mode.partialRedraw;
    options.width = mode.width;
    options.height = mode.height;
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
    // The stage in play: its tutorial counts as seen, so the frames are of the stage, not of its pages.
    TutorialManager::displayedTutorials = {"Level101"};
    StageScenery::enabled = mode.scenery;
    if (mode.stage) SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName("1-1")));
    if (!mode.hud)
        for (SceneObject* o : SceneManager::GetActiveScene().Objects())
            if (o->name == "HUD") o->SetActive(false);
    return r;
}

// Each frame's time, one per line, for looking at where the slow frames fall.
std::string dumpPath;

void Dump(const Mode& mode, const std::vector<double>& times) {
    if (dumpPath.empty()) return;
    std::ofstream out(dumpPath, std::ios::app);
    for (double t : times) out << mode.label << '\t' << t << '\n';
}

void Frames(const Mode& mode, int count, bool reportStart) {
    auto start = Clock::now();
    Run r = Open(mode);
    r.harness->engine().Frame(r.backend->NextFrameDelta());
    double firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
    if (reportStart)
        std::printf("time to first frame: %.1f ms from process start (%.1f ms of it opening the window and drawing)\n",
                    SecondsSinceProcessStart() * 1000, firstFrame * 1000);
    for (int i = 0; i < 30; ++i) r.harness->engine().Frame(r.backend->NextFrameDelta());  // warm caches
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    double redrawn = 0;
    for (int i = 0; i < count; ++i) {
        auto t0 = Clock::now();
        r.harness->engine().Frame(r.backend->NextFrameDelta());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        redrawn += r.backend->renderer().redrawnRegion().pixels();
    }
    Dump(mode, times);
    const RenderStats& s = r.backend->renderer().stats();
    const double screen = static_cast<double>(r.backend->drawableWidth()) * r.backend->drawableHeight() * count;
    std::printf("%s: %d frames at %d x %d, median %.2f ms, 99th percentile %.2f ms, max %.2f ms (%d draw calls, %d instances, "
                "%d triangles; %.0f%% of the screen redrawn on average)\n",
                mode.label, count, r.backend->drawableWidth(), r.backend->drawableHeight(), Percentile(times, 0.5), Percentile(times, 0.99),
                *std::max_element(times.begin(), times.end()), s.drawCalls, s.instances, s.triangles, 100 * redrawn / screen);
}

bool AllCovered() {
    SceneTransition* t = SceneTransition::instance.Get();
    if (!t || t->stripes.empty()) return false;
    for (TransitionStripe* stripe : t->stripes)
        if (!stripe->image || stripe->image->fillAmount() < 1) return false;
    return true;
}

bool HeroInHand(const char* scene) {
    GameManager* gm = Object::FindObjectOfType<GameManager>();
    SceneObject* hero = Object::FindWithTag("Player");
    auto* movement = hero ? hero->GetComponent<UnitMovement>() : nullptr;
    return gm && gm->IsPlaying() && SceneManager::GetActiveScene().name() == scene && movement &&
           movement->GetComponent<KeyboardInputReader>()->isActiveAndEnabled() &&
           movement->playerState == UnitMovement::UnitState::Idle;
}

// Real time from pressing "Next stage" on the results of stage 1-1 to the hero of stage 1-2
// taking input, and how much of it the screen is fully covered by the transition.
void ResultsToNextStage() {
    Run r = Open({"results to next stage", true, true});
    // The next stage's tutorial counts as seen too: this measures the way between the stages, and
    // its pages would hold the hero until someone turns them.
    TutorialManager::displayedTutorials = {"Level101", "Level102"};
    r.backend.reset();
    SdlBackendOptions options;
    options.vsync = false;
    options.audio = false;
    std::string error;
    r.backend = SdlBackend::Create(options, error);  // paced by the clock: real seconds, as played
    if (!r.backend) return;
    r.harness->engine().SetBackend(r.backend.get());
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName("1-1")));
    auto frame = [&] { r.harness->engine().Frame(r.backend->NextFrameDelta()); };
    auto until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) frame();
    };
    for (const char* key : {"Up", "Right", "Right", "Up", "Up"}) {
        until([] { return HeroInHand("Level101"); });
        r.harness->input().Press(key);
        frame();
        r.harness->input().Release(key);
        frame();
    }
    until([] { return EventSystem::current() && EventSystem::current()->currentSelectedGameObject(); });
    const auto pressed = Clock::now();
    r.harness->input().Press(KeyCode::Return);
    frame();
    r.harness->input().Release(KeyCode::Return);
    double covered = 0;
    while (!HeroInHand("Level102") && std::chrono::duration<double>(Clock::now() - pressed).count() < 20) {
        auto t0 = Clock::now();
        frame();
        if (AllCovered()) covered += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    if (!HeroInHand("Level102")) {
        std::printf("results to next stage: the hero of stage 1-2 did not take input within 20 s\n");
        return;
    }
    std::printf("results to next stage: %.2f s from pressing Next stage to the hero taking input, %.2f s of it fully covered\n",
                std::chrono::duration<double>(Clock::now() - pressed).count(), covered);
}

// The screens a player spends time on, each reached as the game reaches it and left to settle (its
// opening, the menu's pages drawn in advance), then measured as drawn at rest with their own idle
// motion.
struct Screen {
    const char* name;
    std::function<bool(Run&)> reach;  // false: the screen did not come
};

void Frame(Run& r) { r.harness->engine().Frame(r.backend->NextFrameDelta()); }

bool FramesUntil(Run& r, const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Frame(r);
    return done();
}

bool TitleAnswers() {
    MenuManager* menu = Object::FindObjectOfType<MenuManager>();
    return menu && MenuManager::menuState == MenuState::Title && menu->pages[0] && menu->pages[0]->activeInHierarchy() &&
           EventSystem::current() && EventSystem::current()->currentSelectedGameObject();
}

bool ReachTitle(Run& r) {
    SceneManager::LoadNow(0);
    return FramesUntil(r, TitleAnswers);
}

void Tap(Run& r, KeyCode key) {
    r.harness->input().Press(key);
    Frame(r);
    r.harness->input().Release(key);
    Frame(r);
}

bool ReachStage(Run& r, const char* stage) {
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName(stage)));
    const std::string scene = StageSceneName(stage);
    return FramesUntil(r, [&] { return HeroInHand(scene.c_str()); });
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"the menu's title", ReachTitle},
        {"the stage selection",
         [](Run& r) {
             if (!ReachTitle(r)) return false;
             FramesUntil(r, [] { return !Object::FindObjectOfType<MenuManager>()->warmUpPages; });
             Tap(r, KeyCode::Return);
             return FramesUntil(r, [] { return MenuManager::menuState == MenuState::StageSelection; });
         }},
        {"stage 1-1", [](Run& r) { return ReachStage(r, "1-1"); }},
        {"stage 6-10", [](Run& r) { return ReachStage(r, "6-10"); }},
        {"the results of 1-1",
         [](Run& r) {
             if (!ReachStage(r, "1-1")) return false;
             for (KeyCode key : {KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::UpArrow}) {
                 if (!FramesUntil(r, [] { return HeroInHand("Level101"); })) return false;
                 Tap(r, key);
             }
             return FramesUntil(r, [] { return EventSystem::current() && EventSystem::current()->currentSelectedGameObject(); });
         }},
        {"the skin screen",
         [](Run& r) {
             SceneManager::LoadNow(SceneManager::GetBuildIndexByName(ScenesPath::SkinUI));
             return FramesUntil(r, [] { return SkinUIController::instance && SkinUIController::instance->panelOpen(); });
         }},
    };
    return screens;
}

void ScreenFrames(const Screen& screen, int width, int height, int count) {
    Mode mode{screen.name, true, true, false};
    mode.width = width;
    mode.height = height;
    Run r = Open(mode);
    MenuManager::ResetForTests();  // the menu opens on its title, whatever the last screen left
    TutorialManager::displayedTutorials = {"Level101", "Level610"};
    if (!screen.reach(r)) {
        std::printf("  %-22s %4d x %-4d did not come up\n", screen.name, width, height);
        return;
    }
    for (int i = 0; i < 120; ++i) Frame(r);  // two seconds: openings and pages drawn in advance are over
    std::vector<double> times, drawing;
    double redrawn = 0;
    for (int i = 0; i < count; ++i) {
        auto t0 = Clock::now();
        Frame(r);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        drawing.push_back(r.backend->lastRenderSeconds() * 1000.0);
        redrawn += r.backend->renderer().redrawnRegion().pixels();
    }
    Dump(mode, times);
    const double pixels = static_cast<double>(r.backend->drawableWidth()) * r.backend->drawableHeight() * count;
    std::printf("  %-22s %4d x %-4d p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms  (drawing p50 %.2f, p99 %.2f ms; %.0f%% of the "
                "screen redrawn on average)\n",
                screen.name, r.backend->drawableWidth(), r.backend->drawableHeight(), Percentile(times, 0.5),
                Percentile(times, 0.99), *std::max_element(times.begin(), times.end()), Percentile(drawing, 0.5),
                Percentile(drawing, 0.99), 100 * redrawn / pixels);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    int frames = 600;
    bool withoutMultisampling = false;
    bool withoutScenery = false;
    bool screens = false;
    std::string only;  // with --screens: only the screens whose name holds this
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (a == "--also-without-multisampling") withoutMultisampling = true;
        if (a == "--dump" && i + 1 < argc) dumpPath = argv[++i];
        if (a == "--also-without-scenery") withoutScenery = true;
        if (a == "--screens") screens = true;
        if (a == "--only" && i + 1 < argc) only = argv[++i];
    }
    if (screens) {
        std::printf("frames as the game draws them at rest, %d per screen, unpaced:\n", frames);
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
            for (const Screen& screen : Screens())
                if (std::string(screen.name).find(only) != std::string::npos) ScreenFrames(screen, w, h, frames);
        return 0;
    }
    Frames({"default (4x multisampling on a GPU, single-sampled on software)", true, true}, frames, true);
    Frames({"default, HUD off", true, true, true, false}, frames, false);
    // The worst case: every frame drawn whole, as after a resize or on a renderer whose buffer
    // does not keep its pixels.
    Frames({"whole frames (no partial redraw)", true, false}, frames, false);
    Frames({"whole frames, HUD off", true, false, true, false}, frames, false);
    ResultsToNextStage();
    if (withoutMultisampling) Frames({"multisampling off", false, true}, frames, false);
    // What the world look, the clouds and the effects cost: the default frames without them.
    if (withoutScenery) Frames({"default without scenery", true, true, true, false}, frames, false);
    // What this machine needs for a frame with nothing in it: the floor under the figures above.
    Frames({"empty window, whole frames (clearing and presenting only)", true, false, false}, frames, false);
    return 0;
}
