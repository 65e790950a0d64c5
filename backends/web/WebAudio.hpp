#pragma once
#include <functional>
#include <vector>

namespace pobbin {

// The engine's software mix played through Web Audio: a script node asks for blocks of
// interleaved stereo on the page's only thread, so no lock stands between it and the game.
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

    // Called by the script node: fills and returns the block for frames frames.
    float* Mix(int frames, int sampleRate);

private:
    Pull pull_;
    std::vector<float> block_;
    int sampleRate_ = 0;
};

}  // namespace pobbin
