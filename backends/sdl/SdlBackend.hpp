#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/AudioDevice.hpp"
#include "backends/sdl/GlRenderer.hpp"
#include "backends/sdl/IdlePacer.hpp"
#include "backends/sdl/InputTranslator.hpp"
#include "backends/sdl/PartialPresenter.hpp"
#include "backends/sdl/SdlWindowControl.hpp"
#include "platform/Backend.hpp"
#include "platform/render/Bitmap.hpp"

struct SDL_Window;

namespace pobbin {

struct SdlBackendOptions {
    std::string title = "Pobbin";
    int width = 1280;   // window points
    int height = 720;
    bool vsync = true;
    // Each frame covers exactly 1/60 s of game time and is not paced (screenshots, tests, benches).
    bool fixedStep = false;
    bool mouseIsFinger = false;  // --mobile
    bool multisample = true;  // 4x where the GPU does it; software renderers draw single-sampled
    bool audio = true;
    bool hidden = false;
    bool fullscreen = false;  // over the whole desktop; width and height are the size to return to
    // On a software renderer that can show part of the back buffer (GLX's copy-sub-buffer), draw
    // and show only the part of the screen where something was or is drawn (off to measure whole
    // frames).
    bool partialRedraw = true;
    // The window's class, which a desktop matches with its entry's StartupWMClass, and its icon
    // (empty: the desktop's own).
    std::string windowClass;
    Bitmap icon;
};

// The real window: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 where that is all
// there is), frames paced by vsync towards Application::targetFrameRate, the renderer, the audio
// device and live input. Closing the window quits.
class SdlBackend : public Backend {
public:
    ~SdlBackend() override;

    // Null, with a one-line reason in error, when there is no display or no usable OpenGL.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);

    float NextFrameDelta() override;
    bool PollInput() override;
    void Render(Engine& engine) override;

    // The next rendered frame is read back before it is shown.
    void CaptureNextFrame(std::function<void(const Bitmap&)> onCaptured) { capture_ = std::move(onCaptured); }
    // Queues a key change as if the keyboard had sent it; the next input poll reads it like any
    // other key, so scripted presses reach the game and the window's own keys (F3, F11) alike.
    void PushKey(KeyCode key, bool down);
    Bitmap ReadPixels() const;

    // Plays the engine's mixer through the sound card (silently does nothing without a device);
    // detach before the engine goes away.
    void AttachAudio(Engine& engine);
    void DetachAudio(Engine& engine);

    GlRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    InputTranslator& input() { return input_; }
    AudioDevice& audio() { return audio_; }
    bool isEs() const { return es_; }
    bool vsyncActive() const { return vsync_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    // Seconds the last Render took on the CPU, drawing and swapping included.
    float lastRenderSeconds() const { return lastRender_; }

    // Fullscreen and size, for the game's options; F11 toggles fullscreen through it too.
    IWindowControl& windowControl() { return windowControl_; }
    void ToggleFullscreen();
    // The window's icon, for one drawn while the window opened (options.icon is set as it opens).
    void SetIcon(const Bitmap& icon);

private:
    SdlBackend() = default;
    bool OpenWindow(const SdlBackendOptions& options, bool es, bool multisample, bool hidden, std::string& error);
    void Pace();
    void CloseWindow();
    void Present();
    void StopPartialPresenting();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    InputTranslator input_;
    AudioDevice audio_;
    SdlBackendOptions options_;
    bool es_ = false;
    bool vsync_ = false;
    bool sleepPacing_ = true;
    int refreshRate_ = 60;
    int drawableW_ = 0, drawableH_ = 0;
    std::uint64_t lastFrame_ = 0;
    float lastDelta_ = 1.0f / 60;
    float lastRender_ = 0;
    int fastFrames_ = 0;
    long frameIndex_ = 0;
    IdlePacer idle_;
    bool sawInput_ = false;  // an event came in the last input poll
    std::function<void(const Bitmap&)> capture_;
    PartialPresenter presenter_;
    SdlWindowControl windowControl_;
};

}  // namespace pobbin
