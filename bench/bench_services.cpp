// Cost of the local services on the main thread: one analytics event as the game dispatches it (the
// write waits for the frame's end), the end-of-frame write of a frame's events to analytics.jsonl, and
// a whole stage end with every service on: the result recorded and saved, "level_complete" sent, the
// advert pacing answering "LevelFinished", and the frame's analytics written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameServices.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#include "flow/GameManager.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Storage.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "services/AnalyticsDispatcher.hpp"
#include "stages/StageFile.hpp"

namespace pobbin {
namespace {

// Events are kept until the frame ends; a frame now and then (not timed) keeps the backlog small.
void BM_AnalyticsEvent(benchmark::State& state) {
    Harness h;
    LocalAnalyticsService analytics(h.dataFolder());
    AnalyticsDispatcher::service = &analytics;
    int sinceFrame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnalyticsDispatcher::DispatchAnalyticsEvent("level_start", "5-2", 5, 2, 0));
        if (++sinceFrame == 100) {
            state.PauseTiming();
            h.Step();
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    AnalyticsDispatcher::ResetForTests();
}
BENCHMARK(BM_AnalyticsEvent);

// One frame that ends with a write of its events, with the file near its rotation size (the worst).
void BM_AnalyticsFrameWrite(benchmark::State& state) {
    Harness h;
    LocalAnalyticsService analytics(h.dataFolder());
    const std::string padding(600, 'x');
    while (!std::filesystem::exists(analytics.path()) ||
           std::filesystem::file_size(analytics.path()) < LocalAnalyticsService::MAX_FILE_BYTES * 9 / 10) {
        analytics.CustomEvent("filler", {{"padding", padding}});
        h.Step();
    }
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) analytics.CustomEvent("level_complete", {{"level_rank", "3"}});
        h.Step();
    }
}
BENCHMARK(BM_AnalyticsFrameWrite)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The frame of a stage end in the first stage, every service connected.
void BM_StageEndWithServices(benchmark::State& state) {
    Log::SetEcho(false);
    std::string error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / "Level101.stage", error);
    Harness h;
    if (!stage || !RegisterGameAssets(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    StageBuilder::RegisterStageAssets();
    auto description = std::make_shared<const StageDescription>(std::move(*stage));
    SceneManager::Register("BenchStage", [description](Scene& scene) { StageBuilder(*description).Build(scene); });
    GameServices services({h.dataFolder(), "", {}});
    services.Connect();
    Object::Instantiate(GameServices::SERVICES_PREFAB);
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName("BenchStage"));
    h.StepUntil([] { return Object::FindObjectOfType<GameManager>() && Object::FindObjectOfType<GameManager>()->IsPlaying(); });
    for (auto _ : state) {
        Object::FindObjectOfType<GameManager>()->EndLevel();
        h.Step();
    }
}
BENCHMARK(BM_StageEndWithServices)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pobbin

BENCHMARK_MAIN();
