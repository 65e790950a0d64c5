// The cost of the game's sound: the software mix while a stage is played (a song streaming from
// its compressed clip, effects several times a second), as a share of one core at 44.1 kHz stereo;
// and what the music adds to the start-up and to resident memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/SceneList.hpp"
#include "audio/GameSounds.hpp"
#include "audio/SoundManager.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/GameAudio.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace pobbin {
namespace {

constexpr int RATE = 44100;
constexpr int BLOCK = 1024;  // what SDL asks for at a time

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Stage 1-1 loaded and shown once, as the game starts.
void StartStage(Harness& h) {
    std::string error;
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error)) std::fprintf(stderr, "bench_audio: %s\n", error.c_str());
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName("1-1")));
    h.Step();
}

void BM_MixDuringPlay(benchmark::State& state) {
    Harness h;
    StartStage(h);
    auto& mixer = *h.engine().GetSystem<AudioSystem>();
    mixer.SetDeviceAttached(true);
    SoundManager* sound = BuildSoundManager(LoadSongs(GameDataFolder() / "music", RenderedMusicFolder()));
    h.Step();
    if (sound->songs.empty()) state.SkipWithError("no rendered songs in this build");
    // The benchmark mixes far more than one song's length without stepping the game, which would
    // start the next song; going round the same one keeps a song streaming throughout.
    sound->musicSource->loop = true;
    const std::vector<std::string>& effects = GameSounds::Names();
    std::vector<float> out(BLOCK * 2);
    long block = 0;
    for (auto _ : state) {
        // About a frame's worth of publishing per block, and an effect every fifth of a second.
        if (block % 8 == 0) sound->PlayEffect(effects[static_cast<std::size_t>(block / 8) % effects.size()]);
        mixer.Publish();
        mixer.Mix(out.data(), BLOCK, RATE);
        benchmark::DoNotOptimize(out.data());
        ++block;
    }
    // Seconds of CPU per second of sound, in percent of one core.
    const double blockSeconds = static_cast<double>(BLOCK) / RATE;
    state.counters["core_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blockSeconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = mixer.playingVoiceCount();
}
BENCHMARK(BM_MixDuringPlay)->Unit(benchmark::kMicrosecond);

// Start-up to the first frame of stage 1-1 without and then with the music, and resident memory
// after half a minute of play with it.
void ReportStartUpAndMemory() {
    Log::SetEchoLevel(LogLevel::Error);
    Harness h;
    auto t0 = std::chrono::steady_clock::now();
    StartStage(h);
    double stageMs = Milliseconds(t0);
    double before = ResidentMegabytes();
    auto t1 = std::chrono::steady_clock::now();
    SoundManager* sound = BuildSoundManager(LoadSongs(GameDataFolder() / "music", RenderedMusicFolder()));
    h.Step();  // the first song starts
    double musicMs = Milliseconds(t1);
    h.StepSeconds(30);  // mixed frame by frame, as without a device
    double after = ResidentMegabytes();
    std::printf("start-up to the first frame of stage 1-1: %.1f ms without music; the music adds %.1f ms (%zu songs)\n",
                stageMs, musicMs, sound->songs.size());
    std::printf("resident memory: %.1f MB without music, %.1f MB after 30 s of play with it (+%.1f MB)\n", before, after,
                after - before);
}

}  // namespace
}  // namespace pobbin

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pobbin::ReportStartUpAndMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
