// Built only with the window backend (POBBIN_HAVE_SDL); without it main() stays headless.
#ifdef POBBIN_HAVE_SDL
#include "app/WindowRunner.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/CommandLine.hpp"
#include "app/SceneList.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "platform/Application.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/render/PngEncoder.hpp"

namespace pobbin {

namespace {

int StartScene(const CommandLine& cl) {
    if (cl.scene) {
        int index = SceneManager::GetBuildIndexByName(*cl.scene);
        if (index < 0) Log::Warning("app", "there is no scene " + *cl.scene + "; starting at the first scene");
        return index < 0 ? 0 : index;
    }
    if (!cl.stage) return 0;
    int index = SceneManager::GetBuildIndexByName(StageSceneName(*cl.stage));
    if (index < 0) Log::Warning("app", "there is no stage " + *cl.stage + "; starting at the first scene");
    return index < 0 ? 0 : index;
}

}  // namespace

int RunWindow(const CommandLine& cl) {
    Application::isMobilePlatform = cl.mobile;
    SdlBackendOptions options;
    options.fixedStep = cl.screenshot.has_value();
    options.mouseIsFinger = cl.mobile;
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "pobbin: %s; run it under a virtual display with `xvfb-run -a scripts/play`, or without a window with `--headless`\n",
                     error.c_str());
        return 1;
    }
    Engine engine;
    engine.SetBackend(backend.get());
    SceneManager::LoadNow(StartScene(cl));

    // Time to run for, and the frame to capture: the last one. Both the limit and the scripted
    // presses count real game seconds (unscaled), so a paused game still reaches its screenshot.
    ScriptedPresses presses = cl.presses.value_or(ScriptedPresses{});
    auto pushKey = [&](KeyCode key, bool down) { backend->PushKey(key, down); };
    const bool timed = cl.seconds.has_value();
    const double seconds = cl.seconds.value_or(0);
    const long frameLimit = cl.frames.value_or(-1);
    bool written = false, wantShot = cl.screenshot.has_value();
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        float delta = backend->NextFrameDelta();
        presses.Feed(Time::unscaledTime + delta, pushKey);
        bool last = (timed && Time::unscaledTime + delta >= seconds - 1e-6) || (frameLimit >= 0 && frame + 1 == frameLimit) ||
                    (wantShot && !timed && frameLimit < 0);
        if (wantShot && last) {
            backend->CaptureNextFrame([&](const Bitmap& image) { written = PngEncoder::Write(image, *cl.screenshot); });
        }
        if (!engine.Frame(delta) || last) break;
    }
    backend->DetachAudio(engine);
    if (wantShot) {
        if (!written) {
            std::fprintf(stderr, "pobbin: the screenshot %s was not written\n", cl.screenshot->c_str());
            return 1;
        }
        std::printf("pobbin: wrote %s (%d x %d)\n", cl.screenshot->c_str(), backend->drawableWidth(), backend->drawableHeight());
    }
    return 0;
}

}  // namespace pobbin

#endif  // POBBIN_HAVE_SDL
