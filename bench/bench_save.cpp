// Speed of the save file: a 60-stage record to its file bytes and back, against nlohmann's own
// compact dump of the same record, and the whole save work of one stage end with the disk flushes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "progress/ProgressData.hpp"
#include "progress/ProgressJson.hpp"
#include "progress/StageCompletion.hpp"
#include "progress/SaveFileFormat.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {
namespace {

std::shared_ptr<WorldDataScriptableObject> Catalogue(int stages) {
    auto catalogue = std::make_shared<WorldDataScriptableObject>();
    for (int w = 0; w * 10 < stages; ++w) {
        World world;
        for (int s = 1; s <= 10 && w * 10 + s <= stages; ++s)
            world.Levels.Add(LevelInfo{s, "Level" + std::to_string(w + 1) + (s < 10 ? "0" : "") + std::to_string(s), false});
        catalogue->worlds.Add(std::move(world));
    }
    return catalogue;
}

// A record well into the game: ranks, played flags, a few notifications and skins.
ProgressData Played(const WorldDataScriptableObject* catalogue) {
    ProgressData p(catalogue);
    for (std::size_t i = 0; i < p.levelsData.size(); ++i) {
        p.levelsData[i].rank = static_cast<Rank>(i % 4);
        p.levelsData[i].unlocked = true;
        p.levelsData[i].played = i % 4 != 0;
    }
    p.uiEvents = {{2, WorldUIEvent::NotificationType::Unlock}, {1, WorldUIEvent::NotificationType::Complete}};
    p.unlockedSkins = {"Default", "Frog", "Cat"};
    p.currentSkin = "Frog";
    return p;
}

nlohmann::ordered_json AsJson(const ProgressData& p) {
    return nlohmann::ordered_json::parse(ProgressJson::Write(p));
}

void BM_SaveRecord(benchmark::State& state) {
    auto catalogue = Catalogue(static_cast<int>(state.range(0)));
    const ProgressData p = Played(catalogue.get());
    std::string text, bytes;
    for (auto _ : state) {
        ProgressJson::WriteInto(p, text);
        SaveFileFormat::EncodeInto(text, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveRecord)->Arg(60);

void BM_LoadRecord(benchmark::State& state) {
    auto catalogue = Catalogue(static_cast<int>(state.range(0)));
    const std::string bytes = SaveFileFormat::Encode(ProgressJson::Write(Played(catalogue.get())));
    const ProgressData fresh(catalogue.get());
    for (auto _ : state) {
        std::string_view text;
        std::string error;
        ProgressData read = fresh;
        bool ok = SaveFileFormat::Decode(bytes, text, error) && ProgressJson::Read(text, read, error);
        if (!ok) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read.levelsData.data());
    }
}
BENCHMARK(BM_LoadRecord)->Arg(60);

void BM_JsonDump(benchmark::State& state) {
    auto catalogue = Catalogue(static_cast<int>(state.range(0)));
    const nlohmann::ordered_json doc = AsJson(Played(catalogue.get()));
    for (auto _ : state) {
        std::string text = doc.dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_JsonDump)->Arg(60);

// A stage end's progress (unlock of the next stage, best rank, medals, world rank, worlds,
// notifications, world award, ending check), decided and written in one write, over a 60-stage record in a
// temporary data folder. The stages cycle through six worlds, so worlds open and ranks rise on the way.
void BM_StageEndSaves(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pobbin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
    Log::SetEcho(false);
    Storage::SetDataFolder(pattern);
    WorldDataScriptableObject::SetWorldData(Catalogue(60));
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    SaveSystem::Save();
    int stage = 0;
    for (auto _ : state) {
        const int world = 1 + (stage / 9) % 6, level = 1 + stage % 9;
        ++stage;
        SaveSystem::OneWrite write;  // as the stage's manager holds it
        benchmark::DoNotOptimize(StageCompletion::Record(WorldDataScriptableObject::GetWorldData(), world, level,
                                                         static_cast<Rank>(1 + stage % 3)).best);
    }
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    WorldDataScriptableObject::ResetForTests();
    Storage::ResetDataFolder();
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_StageEndSaves)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pobbin

BENCHMARK_MAIN();
