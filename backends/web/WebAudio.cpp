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

// The worklet plays the blocks it is posted in order and reports how many frames it has played,
// so the page knows how much is still queued. Short of blocks it plays silence (the browser hands
// it a silent output) rather than repeating anything.
//
// The script node: 2048 frames is about 46 ms at 44.1 kHz, short enough for a hop to sound with its
// landing, long enough that a busy frame on a phone does not starve the node.
EM_JS(int, pobbin_audio_open, (void* self), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var worklet = [
        "class PobbinOutput extends AudioWorkletProcessor {",
        "  constructor() { super(); this.blocks = []; this.at = 0; this.played = 0; this.calls = 0;",
        "    this.port.onmessage = (e) => { if (e.data === 'stop') this.stopped = true; else this.blocks.push(e.data); }; }",
        "  process(inputs, outputs) {",
        "    const left = outputs[0][0], right = outputs[0][1] || left, n = left.length;",
        "    let i = 0;",
        "    while (i < n && this.blocks.length) {",
        "      const block = this.blocks[0], frames = block.length >> 1;",
        "      for (; i < n && this.at < frames; ++i, ++this.at) { left[i] = block[2 * this.at]; right[i] = block[2 * this.at + 1]; }",
        "      if (this.at >= frames) { this.blocks.shift(); this.at = 0; }",
        "    }",
        "    this.played += i;",
        "    if (++this.calls % 4 === 0) this.port.postMessage(this.played);",
        "    return !this.stopped;",
        "  }",
        "}",
        "registerProcessor('pobbin-output', PobbinOutput);"].join("\n");
    function openScript(audio) {
        var context = audio.context;
        var node = context.createScriptProcessor(2048, 0, 2);
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer;
            var left = out.getChannelData(0), right = out.getChannelData(1);
            var pointer = _pobbin_web_mix(self, out.length, context.sampleRate);
            if (!pointer) { left.fill(0); right.fill(0); return; }
            var base = pointer >> 2;
            for (var i = 0; i < out.length; ++i) {
                left[i] = HEAPF32[base + 2 * i];
                right[i] = HEAPF32[base + 2 * i + 1];
            }
        };
        node.connect(context.destination);
        audio.node = node;
        audio.kind = "script";
    }
    function openWorklet(audio) {
        var url = URL.createObjectURL(new Blob([worklet], {type: "text/javascript"}));
        audio.context.audioWorklet.addModule(url).then(function () {
            if (Module.pobbinAudio !== audio) return;  // closed meanwhile
            var node = new AudioWorkletNode(audio.context, "pobbin-output", {numberOfInputs: 0, outputChannelCount: [2]});
            node.port.onmessage = function (e) { audio.played = e.data; };
            node.connect(audio.context.destination);
            audio.node = node;
            audio.kind = "worklet";
        }).catch(function (e) {
            console.warn("pobbin: no audio worklet (" + e + "); the sound goes through a script node");
            if (Module.pobbinAudio === audio) openScript(audio);
        });
    }
    try {
        var audio = {context: new Context(), node: null, kind: "starting", posted: 0, played: 0};
        Module.pobbinAudio = audio;
        // ?audio=script tries the fallback on a browser that has worklets.
        if (audio.context.audioWorklet && window.AudioWorkletNode && !Module.pobbinScriptAudio) openWorklet(audio);
        else openScript(audio);
        return audio.context.sampleRate | 0;
    } catch (e) {
        console.warn("pobbin: no Web Audio: " + e);
        Module.pobbinAudio = null;
        return 0;
    }
});

// How many frames to mix now: enough to keep about 80 ms queued in the worklet, a frame or two of
// a slow phone; none before the sound is allowed to start, nor for a script node (it asks itself).
// Fewer than 256 wait for the next frame rather than being posted in crumbs.
EM_JS(int, pobbin_audio_wanted, (), {
    var audio = Module.pobbinAudio;
    if (!audio || audio.kind !== "worklet" || audio.context.state !== "running") return 0;
    var rate = audio.context.sampleRate;
    var want = Math.round(rate * 0.08) - (audio.posted - audio.played);
    return want >= 256 ? Math.min(want, rate >> 2) : 0;
});

EM_JS(void, pobbin_audio_post, (const float* samples, int frames), {
    var audio = Module.pobbinAudio;
    var block = HEAPF32.slice(samples >> 2, (samples >> 2) + 2 * frames);
    audio.node.port.postMessage(block, [block.buffer]);
    audio.posted += frames;
});

EM_JS(void, pobbin_audio_resume, (), {
    if (Module.pobbinAudio && Module.pobbinAudio.context.state !== "running") Module.pobbinAudio.context.resume();
});

EM_JS(void, pobbin_audio_close, (), {
    var audio = Module.pobbinAudio;
    if (!audio) return;
    Module.pobbinAudio = null;
    if (audio.node) {
        if (audio.kind === "worklet") audio.node.port.postMessage("stop");
        else audio.node.onaudioprocess = null;
        audio.node.disconnect();
    }
    audio.context.close();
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

void WebAudio::Pump() {
    if (!open()) return;
    const int frames = pobbin_audio_wanted();
    if (frames <= 0) return;
    if (float* block = Mix(frames, sampleRate_)) pobbin_audio_post(block, frames);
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
