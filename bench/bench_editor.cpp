// The stage editor's frame times while its live proof runs: the largest shipped stage (6-10) is open
// and edited every 40 frames for 600 frames, each edit calling off the proof under way and starting a
// new one on its own thread, then run on until the last proof answers, in a 1280 x 720 window, or with
// --upright a 720 x 1280 one (run it under xvfb-run with Mesa's software renderer).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SceneList.hpp"
#include "bench/BenchTiming.hpp"
#include "bench/BenchWindow.hpp"
#include "content/EditorScene.hpp"
#include "content/GameAssets.hpp"
#include "editor/EditorView.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"

using namespace pobbin;

int main(int argc, char** argv) {
    Log::SetEcho(false);
    Harness harness;
    // --upright: a window held as a phone, 720 x 1280, where the editor lays itself out otherwise.
    SdlBackendOptions options = bench::UnpacedWindow();
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--upright") options.width = 720, options.height = 1280;
    auto backend = bench::OpenWindow(harness, "bench_editor", options);
    std::string error;
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error)) {
        std::fprintf(stderr, "bench_editor: %s\n", error.c_str());
        return 1;
    }
    EditorScene::Register(std::string(POBBIN_DATA_SOURCE_DIR) + "/stages/Level610.stage");
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(EditorScene::SCENE_NAME));
    for (int i = 0; i < 30; ++i) harness.engine().Frame(backend->NextFrameDelta());
    EditorView* view = Object::FindObjectOfType<EditorView>();
    if (!view) {
        std::fprintf(stderr, "bench_editor: the editor did not open\n");
        return 1;
    }

    // Paint a cell and take it back, again and again: the stage changes under the proof each time.
    const KeyCode keys[] = {KeyCode::Space, KeyCode::Z, KeyCode::RightArrow, KeyCode::Space, KeyCode::Z, KeyCode::DownArrow};
    std::vector<double> all, proving, renders;
    int edits = 0, answers = 0;
    // Then, after the last edit, frames until its proof answers (the labels change with it).
    for (int frame = 0; frame < 600 || (frame < 20000 && !view->lastProof()); ++frame) {
        if (frame < 600 && frame % 40 == 0) backend->PushKey(keys[(frame / 40) % std::size(keys)], true), ++edits;
        if (frame < 600 && frame % 40 == 1) backend->PushKey(keys[(frame / 40) % std::size(keys)], false);
        const bool running = view->proof().Running();
        const bool had = view->lastProof().has_value();
        auto t0 = std::chrono::steady_clock::now();
        harness.engine().Frame(backend->NextFrameDelta());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        all.push_back(ms);
        renders.push_back(backend->lastRenderSeconds() * 1000.0);
        if (running) proving.push_back(ms);
        if (!had && view->lastProof().has_value()) ++answers;
    }
    const std::size_t worst = static_cast<std::size_t>(std::max_element(all.begin(), all.end()) - all.begin());
    std::printf("the slowest frame spent %.2f ms of its %.2f ms drawing\n", renders[worst], all[worst]);
    if (std::getenv("BENCH_EDITOR_SLOW"))
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] > 8) std::printf("frame %zu: %.2f ms\n", i, all[i]);
    const auto over = std::count_if(all.begin(), all.end(), [](double t) { return t > 16.7; });
    std::printf("editor on 6-10, %d edits, %d proofs answered: %zu frames at %d x %d, median %.2f ms, 99th percentile "
                "%.2f ms, max %.2f ms, %ld over 16.7 ms; %zu frames with a proof running, median %.2f ms, max %.2f ms\n",
                edits, answers, all.size(), backend->drawableWidth(), backend->drawableHeight(), bench::Percentile(all, 0.5),
                bench::Percentile(all, 0.99), *std::max_element(all.begin(), all.end()), static_cast<long>(over),
                proving.size(), proving.empty() ? 0.0 : bench::Percentile(proving, 0.5),
                proving.empty() ? 0.0 : *std::max_element(proving.begin(), proving.end()));
    return 0;
}
