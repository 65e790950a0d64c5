#include "backends/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/sdl/Gl.hpp"
#include "platform/Application.hpp"
#include "platform/DevOverlay.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Screen.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace pobbin {

namespace {
constexpr Uint32 VIDEO_SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// Mesa's CPU renderers name themselves so; anything else is taken for a GPU.
bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("Software") != std::string::npos;
}

double Seconds(std::uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

void SdlBackend::SetIcon(const Bitmap& icon) {
    if (icon.empty() || !window_) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL 2 reads the window's class from the environment when it opens a window (a player's own
    // setting is kept).
    if (!options.windowClass.empty()) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
#ifdef __linux__
    // Without X11 or Wayland SDL may still pick a console or off-screen driver and draw where no
    // one sees it; a player without a display wants to hear so instead.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(VIDEO_SUBSYSTEMS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->options_ = options;
    b->input_ = InputTranslator(options.mouseIsFinger);
    // Desktop GL first, then GL ES 3. The first window is single-sampled and hidden: a software
    // renderer keeps it, since it draws single-sampled anyway (it pays for every sample on the
    // CPU); on a GPU it makes way for a multisampled one when that is wanted and can be had.
    bool opened = false, partial = false, software = false;
    for (bool es : {false, true}) {
        if (!b->OpenWindow(options, es, false, true, error)) continue;
        software = IsSoftwareRenderer();
        if (!software && options.multisample) {
            b->CloseWindow();
            if (!b->OpenWindow(options, es, true, options.hidden, error) && !b->OpenWindow(options, es, false, options.hidden, error))
                continue;
        } else if (!options.hidden) {
            SDL_ShowWindow(b->window_);
        }
        // Partial frames need a present that leaves the back buffer as it is.
        partial = software && options.partialRedraw && b->presenter_.Attach(b->window_);
        opened = true;
        break;
    }
    if (!opened) return nullptr;
    error.clear();

    b->renderer_ = std::make_unique<GlRenderer>();
    if (!b->renderer_->Initialise(b->es_ ? ShaderDialect::Es300 : ShaderDialect::Desktop330)) {
        error = "the shaders do not compile on this OpenGL driver (see the log)";
        return nullptr;
    }
    b->renderer_->AllowPartialRedraw(partial);
    b->renderer_->MakePictureLevelsOnProcessor(software);
    if (partial) Log::Info("render", "software renderer: drawing and showing only what changes");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
    }
    b->lastFrame_ = SDL_GetPerformanceCounter();
    return b;
}

bool SdlBackend::OpenWindow(const SdlBackendOptions& options, bool es, bool multisample, bool hidden, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : 0) |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = std::string("the window does not open (") + SDL_GetError() + ")";
        return false;
    }
    SetIcon(options.icon);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string(es ? "no OpenGL ES 3.0" : "no OpenGL 3.3") + " context (" + SDL_GetError() + ")";
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    es_ = es;
    windowControl_ = SdlWindowControl(window_, {options.width, options.height});
    SDL_GL_MakeCurrent(window_, context_);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) refreshRate_ = mode.refresh_rate;
    // On a fast display, show each frame for several refreshes to stay near the target rate.
    int target = std::max(1, Application::targetFrameRate);
    int interval = refreshRate_ >= target * 19 / 10 ? refreshRate_ / target : 1;
    vsync_ = options.vsync && !options.fixedStep && SDL_GL_SetSwapInterval(interval) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    sleepPacing_ = !vsync_ || refreshRate_ / interval > target * 21 / 20;
    Log::Info("render", std::string("window open (") + SDL_GetCurrentVideoDriver() + "): " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + (vsync_ ? ", vsync" : ", no vsync"));
    return true;
}

void SdlBackend::CloseWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    windowControl_ = SdlWindowControl();
}

SdlBackend::~SdlBackend() {
    audio_.Close();
    renderer_.reset();
    CloseWindow();
    SDL_QuitSubSystem(VIDEO_SUBSYSTEMS | SDL_INIT_GAMECONTROLLER);
    SDL_Quit();
}

void SdlBackend::Pace() {
    const double normal = 1.0 / std::max(1, Application::targetFrameRate);
    idle_.Frame(sawInput_, renderer_->changedShare(), lastDelta_);
    sawInput_ = false;
    const double target = idle_.Interval(normal);
    if (!sleepPacing_ && target <= normal) return;
    const double elapsed = Seconds(SDL_GetPerformanceCounter() - lastFrame_);
    if (elapsed >= target) return;
    // Only sleep: spinning out the last millisecond for an even rhythm kept a core busy on a still
    // screen. A frame may start up to a millisecond late; its delta is measured, so motion keeps time.
    const auto ms = static_cast<Uint32>(std::lround((target - elapsed) * 1000));
    // A slow idle rhythm waits on the event queue instead: the first key press ends the wait.
    if (target > normal)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else
        SDL_Delay(ms);
}

float SdlBackend::NextFrameDelta() {
    if (options_.fixedStep) return 1.0f / 60;
    Pace();
    std::uint64_t now = SDL_GetPerformanceCounter();
    auto delta = static_cast<float>(Seconds(now - lastFrame_));
    lastFrame_ = now;
    // A swap that never blocks means vsync is only promised; fall back to pacing by sleep.
    if (vsync_ && !sleepPacing_ && ++frameIndex_ > 5) {
        fastFrames_ = delta < 0.5f / static_cast<float>(refreshRate_) ? fastFrames_ + 1 : 0;
        if (fastFrames_ > 30) {
            sleepPacing_ = true;
            Log::Info("render", "vsync does not pace this display; pacing frames by the clock");
        }
    }
    lastDelta_ = delta;
    return delta;
}

void SdlBackend::AttachAudio(Engine& engine) {
    auto* mixer = engine.GetSystem<AudioSystem>();
    if (!options_.audio || !mixer) return;
    if (options_.fixedStep) {
        // Frames of a fixed step come as fast as they are drawn, not with the clock: the device plays
        // each frame's mix in turn, so what it plays (or a disk driver writes) follows game time.
        if (audio_.OpenInStep(AudioSystem::DEFAULT_SAMPLE_RATE))
            mixer->SetFrameOutput([this](const float* out, int frames, int) { audio_.Queue(out, frames); });
        return;
    }
    // The mixer is told before the device starts pulling, so it stops mixing on its own.
    mixer->SetDeviceAttached(true);
    if (!audio_.Open([mixer](float* out, int frames, int rate) { mixer->Mix(out, frames, rate); }, AudioSystem::DEFAULT_SAMPLE_RATE))
        mixer->SetDeviceAttached(false);
}

void SdlBackend::DetachAudio(Engine& engine) {
    audio_.Drain(2.0f);
    audio_.Close();
    if (auto* mixer = engine.GetSystem<AudioSystem>()) {
        mixer->SetFrameOutput(nullptr);
        mixer->SetDeviceAttached(false);
    }
}

void SdlBackend::PushKey(KeyCode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = InputTranslator::SdlKeyFor(key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    if (e.key.keysym.sym == 0 || SDL_PushEvent(&e) < 0) Log::Warning("input", "a scripted key press could not be queued");
}

void SdlBackend::ToggleFullscreen() { windowControl_.SetFullscreen(!windowControl_.IsFullscreen()); }

bool SdlBackend::PollInput() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    input_.SetSizes({static_cast<float>(w), static_cast<float>(h)}, {static_cast<float>(dw), static_cast<float>(dh)});
    // The interface is laid out for the drawable as it is now, so a resize re-lays it out at once. A
    // minimised window may report no drawable at all: the last size stands (the canvas scales by it).
    if (dw > 0 && dh > 0) {
        Screen::width = dw;
        Screen::height = dh;
    }
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        sawInput_ = true;
        switch (e.type) {
            case SDL_QUIT: keepRunning = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                // Whatever the window system did to the window, the next frame paints all of it.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    renderer_->RedrawWhole();
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F3) DevOverlay::Toggle();
                break;
            // A pad plugged in mid-game is opened at once, so its next press already counts; one
            // unplugged is closed (its index may go to the next pad plugged in).
            case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
                break;
            default: break;
        }
        input_.Handle(e);
    }
    return keepRunning;
}

Bitmap SdlBackend::ReadPixels() const {
    Bitmap img(drawableW_, drawableH_);
    if (img.empty()) return img;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Bitmap flipped(drawableW_, drawableH_);
    glReadPixels(0, 0, drawableW_, drawableH_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.rgba.data());
    GlCheck("reading the frame back");
    // OpenGL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(drawableW_) * 4;
    for (int y = 0; y < drawableH_; ++y) std::copy_n(flipped.At(0, drawableH_ - 1 - y), row, img.At(0, y));
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

// Showing part of the back buffer keeps using the buffer of the window's first size: after a
// resize or fullscreen the X server refuses it (BadValue in X_ShmPutImage), which ends the game,
// and however many frames pass it never recovers. From the first size change on, every frame is
// drawn whole and swapped.
void SdlBackend::StopPartialPresenting() {
    renderer_->RedrawWhole();
    if (!renderer_->partialRedrawAllowed()) return;
    renderer_->AllowPartialRedraw(false);
    Log::Info("render", "the window changed size; drawing whole frames from now on");
}

void SdlBackend::Present() {
    if (!renderer_->partialRedrawAllowed()) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // Never a swap here: it may hand back a buffer without the last frame in it. The window
    // already shows everything outside the region, and nothing changed at all when it is empty.
    for (const PixelRect& rect : renderer_->redrawnRegion().rects()) presenter_.Present(rect.x, rect.y, rect.width, rect.height);
}

void SdlBackend::Render(Engine& engine) {
    std::uint64_t start = SDL_GetPerformanceCounter();
    const int oldW = drawableW_, oldH = drawableH_;
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    if ((drawableW_ != oldW || drawableH_ != oldH) && oldW > 0) StopPartialPresenting();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    float uiScale = w > 0 ? static_cast<float>(drawableW_) / static_cast<float>(w) : 1.0f;
    renderer_->Draw(engine, drawableW_, drawableH_, uiScale, lastDelta_);
    if (capture_) {
        auto onCaptured = std::move(capture_);
        capture_ = nullptr;
        onCaptured(ReadPixels());
    }
    Present();
    lastRender_ = static_cast<float>(Seconds(SDL_GetPerformanceCounter() - start));
}

}  // namespace pobbin
