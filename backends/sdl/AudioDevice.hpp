#pragma once
#include <functional>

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

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    int sampleRate_ = 0;
    bool subsystemStarted_ = false;
    Pull pull_;
};

}  // namespace pobbin
