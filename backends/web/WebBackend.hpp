#pragma once
#include <memory>
#include <string>

#include "backends/sdl/GlRenderer.hpp"
#include "backends/web/WebAudio.hpp"
#include "backends/web/WebInput.hpp"
#include "platform/Backend.hpp"

namespace pobbin {

struct WebBackendOptions {
    std::string canvas = "#canvas";  // CSS selector of the page's canvas
    bool mouseIsFinger = false;      // phone mode
    // Drawable pixels per CSS pixel at most: past 2 a phone's screen looks no sharper to the eye
    // and a software renderer halves its frame rate. 0 draws every device pixel.
    double maxPixelRatio = 2;
    // 4x multisampling where the browser draws on a GPU. A software renderer (SwiftShader, llvmpipe)
    // draws single-sampled, as the desktop build does there: it pays for every sample on the CPU,
    // which cost a phone-sized canvas (780 x 1688) its 60 frames a second.
    bool multisample = true;
};

// The browser: a WebGL 2 context on the page's canvas, drawn by the same renderer as the desktop
// (WebGL 2 speaks OpenGL ES 3.0), sized to the canvas at the screen's pixel density, the browser's
// input events and Web Audio. The browser paces the frames (animation frames), so NextFrameDelta
// only measures.
class WebBackend : public Backend {
public:
    ~WebBackend() override;

    // Null, with a one-line reason in error, when the browser has no WebGL 2.
    static std::unique_ptr<WebBackend> Create(const WebBackendOptions& options, std::string& error);

    float NextFrameDelta() override;
    bool PollInput() override;
    void Render(Engine& engine) override;

    // Plays the engine's mixer through Web Audio once the page has seen a key, click or touch
    // (browsers keep sound off until then); detach before the engine goes away.
    void AttachAudio(Engine& engine);
    void DetachAudio(Engine& engine);
    // After each frame: the sound that frame started is mixed and handed to the browser.
    void PumpAudio() { audio_.Pump(); }

    GlRenderer& renderer() { return *renderer_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    long framesDrawn() const { return framesDrawn_; }
    const WebInput& input() const { return input_; }

    // A phone may take the GPU away from a page in the background; the frames and the player's
    // input wait until the browser gives a context back, and then everything the GPU held is made
    // again.
    void LoseContext();
    void RestoreContext();
    bool contextLost() const { return contextLost_; }
    bool multisampled() const { return multisampled_; }

private:
    WebBackend() = default;
    void Resize();
    bool StartRenderer(std::string& error);

    WebBackendOptions options_;
    bool multisampled_ = false;
    int context_ = 0;
    std::unique_ptr<GlRenderer> renderer_;
    WebInput input_;
    WebAudio audio_;
    int drawableW_ = 0, drawableH_ = 0;
    float cssW_ = 0, cssH_ = 0;
    double pixelRatio_ = 1;
    double lastFrame_ = 0;
    float lastDelta_ = 1.0f / 60;
    long framesDrawn_ = 0;
    bool contextLost_ = false;
};

}  // namespace pobbin
