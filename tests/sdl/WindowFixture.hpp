#pragma once
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/headless/Harness.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "app/SceneList.hpp"
#include "content/GameAssets.hpp"
#include "content/StageScenery.hpp"
#include "platform/Scene.hpp"
#include "flow/TutorialManager.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

inline bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// An engine on the real window backend, stepping fixed 1/60 s frames, in stage 1-1.
struct WindowFixture : ::testing::Test {
    std::unique_ptr<Harness> h;
    std::unique_ptr<SdlBackend> backend;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.d/window-tests runs these under xvfb-run";
        h = std::make_unique<Harness>();
        OpenWindow(*h, backend);
        if (HasFatalFailure()) return;
        TutorialManager::displayedTutorials = {"Level101"};  // the stage in play, its pages already seen
        // The renderer's tests count pixels and redrawn areas: drifting clouds would make them depend on
        // where a cloud happens to be (the scenery has tests of its own).
        StageScenery::enabled = false;
        SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName("1-1")));
    }

    void TearDown() override {
        StageScenery::enabled = true;
        if (h) h->engine().SetBackend(nullptr);
        backend.reset();
        h.reset();
        SceneManager::ClearRegistry();
    }

    // The window backend on fixed 1/60 s frames, without sound, driving h's engine, with the game's
    // assets and scenes registered.
    static void OpenWindow(Harness& h, std::unique_ptr<SdlBackend>& backend) {
        SdlBackendOptions options;
        options.fixedStep = true;
        options.audio = false;
        std::string error;
        backend = SdlBackend::Create(options, error);
        ASSERT_TRUE(backend) << error;
        KeepDriverMapped();
        h.engine().SetBackend(backend.get());
        ASSERT_TRUE(RegisterGameAssets(error) && RegisterGameScenes(error)) << error;
    }

    // Mesa unloads its driver when the last window closes; whatever the driver keeps allocated then
    // shows up in the leak check with no name. Pinning it keeps its name, so the suppressions for
    // the graphics libraries (tests/sdl/lsan.supp) apply.
    static void KeepDriverMapped() {
        for (const char* driver : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                   "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            dlopen(driver, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }

    // For tests about the stage's own drawing: the HUD's cards and text out of the picture.
    static void HideHud() {
        for (SceneObject* o : SceneManager::GetActiveScene().Objects())
            if (o->name == "HUD") o->SetActive(false);
    }

    // Runs frames and returns what the last one showed.
    Bitmap Run(int frames) {
        Bitmap shot;
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1) backend->CaptureNextFrame([&](const Bitmap& img) { shot = img; });
            h->engine().Frame(backend->NextFrameDelta());
        }
        return shot;
    }
};

}  // namespace pobbin
