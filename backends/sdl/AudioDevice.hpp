#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace pobbin {

// The sound card. SDL's audio thread asks for blocks of interleaved stereo floats and the pull
// function (the game's mixer) fills them. Without a device (or with SDL_AUDIODRIVER=dummy) the
// game simply runs silent.
class AudioDevice {
public:
    using Pull = std::function<void(float* interleavedStereo, int frames, int sampleRate)>;

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // True when a device is open and playing; false (one log line) when the game runs silent.
    bool Open(Pull pull, int sampleRate = 48000);
    void Close();
    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }
    // Swaps the pull function while the device runs (the audio thread is held off meanwhile).
    void SetPull(Pull pull);

    // In step with game time instead of the clock: the device plays exactly the samples handed to
    // Queue, in order, and waits for them rather than filling gaps with silence, so a recording of
    // the output lines up with game time however fast the frames come. Queue waits while more than
    // maxAheadSeconds are unplayed, which holds the game to real speed at most.
    bool OpenInStep(int sampleRate, float maxAheadSeconds = 0.25f);
    void Queue(const float* interleavedStereo, int frames);
    // Waits (at most timeoutSeconds) until everything queued has been played.
    void Drain(float timeoutSeconds);

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    bool OpenDevice(int sampleRate, bool exactRate);
    void FillInStep(float* out, int frames);

    unsigned device_ = 0;
    int sampleRate_ = 0;
    bool subsystemStarted_ = false;
    Pull pull_;

    bool inStep_ = false;
    std::size_t maxAhead_ = 0;  // samples
    std::mutex queueLock_;
    std::condition_variable queueChanged_;
    std::deque<float> queue_;
    bool closing_ = false;
    bool draining_ = false;
};

}  // namespace pobbin
