#include "backends/web/WebBackend.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Screen.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace pobbin {

namespace {
// A frame longer than this is a tab that was hidden or a debugger pause, not play: the game
// carries on as if one long frame had passed.
constexpr float LONGEST_FRAME = 0.25f;

EM_BOOL OnContextLost(int, const void*, void* backend) {
    static_cast<WebBackend*>(backend)->LoseContext();
    return EM_TRUE;  // asks the browser to give the context back when it can
}

// Whether the browser's WebGL 2 is drawn by a software renderer, asked of a context of its own on a
// canvas that is never shown (the game's canvas keeps the attributes of its first context), which is
// let go at once.
bool SoftwareRenderer() {
    return EM_ASM_INT({
        const gl = document.createElement("canvas").getContext("webgl2");
        if (!gl) return 0;
        const info = gl.getExtension("WEBGL_debug_renderer_info");
        const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
        const lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
    }) != 0;
}

EM_BOOL OnContextRestored(int, const void*, void* backend) {
    static_cast<WebBackend*>(backend)->RestoreContext();
    return EM_TRUE;
}
}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const WebBackendOptions& options, std::string& error) {
    std::unique_ptr<WebBackend> b(new WebBackend());
    b->options_ = options;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    b->multisampled_ = options.multisample && !SoftwareRenderer();
    attrs.antialias = b->multisampled_ ? EM_TRUE : EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // The frame is drawn whole every time, so the browser may hand over any buffer.
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    b->context_ = emscripten_webgl_create_context(options.canvas.c_str(), &attrs);
    if (b->context_ <= 0) {
        error = "this browser offers no WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(b->context_);
    b->Resize();
    if (!b->StartRenderer(error)) return nullptr;
    emscripten_set_webglcontextlost_callback(options.canvas.c_str(), b.get(), EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(options.canvas.c_str(), b.get(), EM_TRUE, OnContextRestored);
    b->input_.Attach(options.canvas.c_str(), options.mouseIsFinger);
    b->lastFrame_ = emscripten_get_now();
    Log::Info("render", std::string("canvas ") + std::to_string(b->drawableW_) + "x" + std::to_string(b->drawableH_) + ", WebGL 2: " +
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + (b->multisampled_ ? ", 4x multisampled" : ", single-sampled"));
    return b;
}

bool WebBackend::StartRenderer(std::string& error) {
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Initialise(ShaderDialect::Es300)) {
        error = "the shaders do not compile on this browser's WebGL (see the log)";
        return false;
    }
    // The drawing buffer is not preserved between frames, so a redraw of only the changed parts
    // would have nothing dependable beneath it.
    renderer_->AllowPartialRedraw(false);
    return true;
}

void WebBackend::LoseContext() {
    contextLost_ = true;
    // Its buffers, textures and programs went with the context. Let go of them now, while the
    // context is lost and WebGL ignores the calls: after the restore, deleting them would be an
    // error for each (they belong to the old context).
    renderer_.reset();
    // A swipe the player cannot see the answer to is not taken.
    input_.SetPaused(true);
    Log::Info("render", "the WebGL context is lost; waiting for the browser to give it back");
}

void WebBackend::RestoreContext() {
    emscripten_webgl_make_context_current(context_);
    std::string error;
    if (!StartRenderer(error)) {
        Log::Error("render", error);
        return;
    }
    contextLost_ = false;
    input_.SetPaused(false);
    Log::Info("render", "the WebGL context is back; drawing again");
}

// Audio stops first, then the renderer goes while its context still exists, and the context goes
// last.
WebBackend::~WebBackend() {
    audio_.Close();
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebBackend::Resize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    pixelRatio_ = std::max(1.0, emscripten_get_device_pixel_ratio());
    if (options_.maxPixelRatio > 0) pixelRatio_ = std::min(pixelRatio_, std::max(1.0, options_.maxPixelRatio));
    const int w = std::max(1, static_cast<int>(std::lround(cssW * pixelRatio_)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * pixelRatio_)));
    cssW_ = static_cast<float>(cssW);
    cssH_ = static_cast<float>(cssH);
    if (w == drawableW_ && h == drawableH_) return;
    // The canvas's own pixels follow its size on the page, so a turned phone draws sharp.
    emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
    drawableW_ = w;
    drawableH_ = h;
    Screen::width = w;
    Screen::height = h;
    Screen::dpi = static_cast<float>(96 * pixelRatio_);
    if (renderer_) renderer_->RedrawWhole();
}

float WebBackend::NextFrameDelta() {
    const double now = emscripten_get_now();
    const auto delta = static_cast<float>((now - lastFrame_) / 1000.0);
    // The clock moves to now even when the delta is clamped, so time cut from a long pause is
    // dropped, not owed to later frames.
    lastFrame_ = now;
    lastDelta_ = std::clamp(delta, 0.0f, LONGEST_FRAME);
    return lastDelta_;
}

bool WebBackend::PollInput() {
    // Measured at every poll, so a turned or zoomed page is picked up by the next frame, and
    // pointer positions are scaled with the same sizes the frame is drawn at.
    Resize();
    input_.SetSizes({cssW_, cssH_}, {static_cast<float>(drawableW_), static_cast<float>(drawableH_)});
    input_.PollGamepads();
    return true;
}

void WebBackend::Render(Engine& engine) {
    if (contextLost_ || !renderer_) return;
    renderer_->Draw(engine, drawableW_, drawableH_, static_cast<float>(pixelRatio_), lastDelta_);
    ++framesDrawn_;
}

void WebBackend::AttachAudio(Engine& engine) {
    auto* mixer = engine.GetSystem<AudioSystem>();
    if (!mixer) return;
    // Marked before Open so the mixer is ready when the first block is pulled; a failed Open takes
    // it back. The callback keeps the raw mixer pointer, which is why DetachAudio must run before
    // the engine goes.
    mixer->SetDeviceAttached(true);
    if (!audio_.Open([mixer](float* out, int frames, int rate) { mixer->Mix(out, frames, rate); })) {
        mixer->SetDeviceAttached(false);
        return;
    }
    input_.SetFirstGesture([this] { audio_.Resume(); });
}

void WebBackend::DetachAudio(Engine& engine) {
    // The hook goes first, so a later key or touch does not try to resume audio that is closed.
    input_.SetFirstGesture(nullptr);
    audio_.Close();
    if (auto* mixer = engine.GetSystem<AudioSystem>()) mixer->SetDeviceAttached(false);
}

}  // namespace pobbin
