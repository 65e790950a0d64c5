#pragma once
#include <functional>
#include <vector>

namespace pobbin {

// The engine's software mix played through Web Audio. Where the browser has audio worklets, the
// page mixes a little ahead on its own thread (Pump, once a frame) and posts the blocks to a
// worklet that plays them on the audio thread: the page has no threads of its own to share memory
// with it. Elsewhere a script node asks for blocks on the page's thread (Mix).
// Browsers start sound only after a key, click or touch; until Resume the mix is not pulled.
class WebAudio {
public:
    using Pull = std::function<void(float* interleavedStereo, int frames, int sampleRate)>;

    WebAudio() = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
    ~WebAudio() { Close(); }

    // False (and a log line) when the browser has no Web Audio; the game then runs silent.
    bool Open(Pull pull);
    void Resume();
    void Close();
    bool open() const { return sampleRate_ > 0; }

    // Once a frame, after the game has said what it plays: tops up what the worklet has queued.
    void Pump();
    // Fills and returns the block for frames frames (the script node's call, and Pump's).
    float* Mix(int frames, int sampleRate);

private:
    Pull pull_;
    std::vector<float> block_;
    int sampleRate_ = 0;
};

}  // namespace pobbin
