// Built only with the window backend (POBBIN_HAVE_SDL); without it main() stays headless.
#ifdef POBBIN_HAVE_SDL
#include "app/WindowRunner.hpp"

#include <cmath>
#include <cstdio>
#include <future>
#include <string>
#include <tuple>

#include "app/CommandLine.hpp"
#include "app/SceneList.hpp"
#include "app/TapTargetReport.hpp"
#include "audio/SoundManager.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "content/GameAssets.hpp"
#include "content/GameAudio.hpp"
#include "content/GameLanguage.hpp"
#include "platform/Application.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Storage.hpp"
#include "platform/Time.hpp"
#include "content/HeroIcon.hpp"
#include "platform/AppIdentity.hpp"
#include "platform/render/PngEncoder.hpp"
#include "presentation/WindowSettings.hpp"

namespace pobbin {

namespace {
// shot.png at 6 seconds is shot-6.png, beside it.
std::string ShotFile(const std::string& screenshot, const std::string& seconds) {
    const std::size_t dot = screenshot.rfind('.');
    const std::size_t slash = screenshot.find_last_of('/');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return extension ? screenshot.substr(0, dot) + "-" + seconds + screenshot.substr(dot) : screenshot + "-" + seconds;
}
}  // namespace

int RunWindow(const CommandLine& cl) {
    Application::isMobilePlatform = cl.mobile;
    SdlBackendOptions options;
    options.fixedStep = cl.screenshot.has_value();
    options.mouseIsFinger = cl.mobile;
    if (cl.window) std::tie(options.width, options.height) = *cl.window;
    // A window opened fullscreen is fullscreen at once; one switched over after opening may not be
    // until the window system has shown it.
    options.fullscreen = !cl.window && !cl.mobile && WindowSettings::SavedFullscreen();
    options.windowClass = APP_ID;
    // The songs are read and the effects synthesised on a thread of their own while the window
    // opens; the sound is put together once the loader is up, as before.
    std::future<SoundParts> soundParts = LoadSoundPartsInBackground(GameDataFolder() / "music", RenderedMusicFolder());
    // So is the window's icon, given to the window once it is open.
    std::future<Bitmap> icon = std::async(std::launch::async, [] { return HeroIcon::Draw(64); });
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        // Said to a player who started the game outside a desktop (a console, ssh): nothing here names
        // a tool of the source tree, which an installed game does not have.
        std::fprintf(stderr, "pobbin: %s; start the game from a desktop session (the commands that pobbin --help lists need no window)\n",
                     error.c_str());
        return 1;
    }
    backend->SetIcon(icon.get());
    // The kept fullscreen and size choices, unless the command line asks for a size of its own. A
    // phone's screen (--mobile) is the system's: the options page offers neither there.
    if (!cl.mobile) WindowSettings::window = &backend->windowControl();
    if (!cl.window && !cl.mobile) WindowSettings::ApplySaved(backend->windowControl());
    Engine engine;
    StartTranslations(engine.translations());
    engine.SetBackend(backend.get());
    backend->AttachAudio(engine);
    SceneManager::LoadNow(StartSceneIndex(cl));
    SoundParts parts = soundParts.get();
    SoundManager* sound = BuildSoundManager(std::move(parts.songs), std::move(parts.effects));
    if (sound && cl.seed) sound->SetRandomSeed(*cl.seed);  // the same first song and effect pitches

    // Time to run for, and the frame to capture: the last one. Both the limit and the scripted
    // presses count real game seconds (unscaled), so a paused game still reaches its screenshot.
    ScriptedPresses presses = cl.presses.value_or(ScriptedPresses{});
    auto pushKey = [&](KeyCode key, bool down) { backend->PushKey(key, down); };
    const bool timed = cl.seconds.has_value();
    const double seconds = cl.seconds.value_or(0);
    const long frameLimit = cl.frames.value_or(-1);
    bool written = false, wantShot = cl.screenshot.has_value();
    std::size_t nextShot = 0;  // the first of --shots-at not yet taken
    int shotsMissed = 0;
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        float delta = backend->NextFrameDelta();
        presses.Feed(Time::unscaledTime + delta, pushKey);
        bool last = (timed && Time::unscaledTime + delta >= seconds - 1e-6) || (frameLimit >= 0 && frame + 1 == frameLimit) ||
                    (wantShot && !timed && frameLimit < 0);
        // Every shot due by this frame is this frame's picture, and so is the last one.
        std::vector<std::string> files;
        for (; nextShot < cl.shotsAt.size() && Time::unscaledTime + delta >= cl.shotsAt[nextShot].second - 1e-6; ++nextShot)
            files.push_back(ShotFile(*cl.screenshot, cl.shotsAt[nextShot].first));
        if (wantShot && last) {
            for (; nextShot < cl.shotsAt.size(); ++nextShot) files.push_back(ShotFile(*cl.screenshot, cl.shotsAt[nextShot].first));
            files.push_back(*cl.screenshot);
        }
        if (!files.empty()) {
            backend->CaptureNextFrame([&, files](const Bitmap& image) {
                for (const std::string& file : files) {
                    const bool ok = PngEncoder::Write(image, file);
                    if (file == *cl.screenshot) written = ok;
                    else if (!ok) ++shotsMissed;
                }
            });
        }
        if (!engine.Frame(delta) || last) break;
    }
    if (cl.tapTargets && !Storage::WriteAtomic(*cl.tapTargets, TapTargetsJson() + "\n")) {
        std::fprintf(stderr, "pobbin: the tap targets %s were not written\n", cl.tapTargets->c_str());
        return 1;
    }
    backend->DetachAudio(engine);
    WindowSettings::window = nullptr;
    if (wantShot) {
        if (shotsMissed > 0) {
            std::fprintf(stderr, "pobbin: %d of the shots of --shots-at were not written\n", shotsMissed);
            return 1;
        }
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
