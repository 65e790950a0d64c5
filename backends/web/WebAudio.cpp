/*
 * Bridges a pull callback to a Web Audio script node. Open stores the callback and starts the
 * node; from then on the node's handler calls pobbin_web_mix, which lands in Mix, and copies the
 * returned interleaved floats into the two output channels. The context and node live in
 * Module.pobbinAudio, where resume and close find them, while a sampleRate_ above zero marks the
 * C++ side as open.
 */
#include "backends/web/WebAudio.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/Log.hpp"

extern "C" {
// The script node's way back in; self is the WebAudio that opened the node.
EMSCRIPTEN_KEEPALIVE float* pobbin_web_mix(void* self, int frames, int sampleRate) {
    return static_cast<pobbin::WebAudio*>(self)->Mix(frames, sampleRate);
}
}

// 2048 frames is about 46 ms at 44.1 kHz: short enough for a hop to sound with its landing,
// long enough that a busy frame on a phone does not starve the node.
EM_JS(int, pobbin_audio_open, (void* self), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        var context = new Context();
        var node = context.createScriptProcessor(2048, 0, 2);
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer;
            var left = out.getChannelData(0), right = out.getChannelData(1);
            var pointer = _pobbin_web_mix(self, out.length, context.sampleRate);
            if (!pointer) { left.fill(0); right.fill(0); return; }
            // HEAPF32 is indexed in floats, so the byte address is divided by 4: address 4096
            // gives base 1024, and frame 3 is read from 1030 and 1031.
            var base = pointer >> 2;
            for (var i = 0; i < out.length; ++i) {
                left[i] = HEAPF32[base + 2 * i];
                right[i] = HEAPF32[base + 2 * i + 1];
            }
        };
        node.connect(context.destination);
        Module.pobbinAudio = {context: context, node: node};
        return context.sampleRate | 0;
    } catch (e) {
        console.warn("pobbin: no Web Audio: " + e);
        return 0;
    }
});

EM_JS(void, pobbin_audio_resume, (), {
    if (Module.pobbinAudio && Module.pobbinAudio.context.state !== "running") Module.pobbinAudio.context.resume();
});

// The handler is cleared first, so no further block calls into a WebAudio that may be about to go
// away.
EM_JS(void, pobbin_audio_close, (), {
    if (!Module.pobbinAudio) return;
    Module.pobbinAudio.node.onaudioprocess = null;
    Module.pobbinAudio.node.disconnect();
    Module.pobbinAudio.context.close();
    Module.pobbinAudio = null;
});

namespace pobbin {

bool WebAudio::Open(Pull pull) {
    Close();
    // Set before the node opens, because the node's handler reaches it through Mix.
    pull_ = std::move(pull);
    sampleRate_ = pobbin_audio_open(this);
    if (sampleRate_ <= 0) {
        sampleRate_ = 0;
        Log::Info("audio", "no Web Audio in this browser; the game runs silent");
        return false;
    }
    Log::Info("audio", "Web Audio at " + std::to_string(sampleRate_) + " Hz, waiting for the first key or touch");
    return true;
}

void WebAudio::Resume() {
    if (open()) pobbin_audio_resume();
}

void WebAudio::Close() {
    if (open()) pobbin_audio_close();
    sampleRate_ = 0;
}

float* WebAudio::Mix(int frames, int sampleRate) {
    if (frames <= 0 || !pull_) return nullptr;
    // Two floats a frame, zeroed so that samples the callback leaves unwritten are silent. The
    // pointer holds only until the next Mix; the handler copies the block out at once.
    block_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    pull_(block_.data(), frames, sampleRate);
    return block_.data();
}

}  // namespace pobbin
