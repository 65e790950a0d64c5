/*
 * Plays sound through SDL in one of two modes, chosen by inStep_ in Callback. After Open the audio
 * thread calls the pull function for its blocks; after OpenInStep it takes them from queue_, which
 * the game fills, and the two threads hold each other back through queueLock_ and queueChanged_.
 * Close ends either mode and leaves the object ready to be opened again.
 */
#include "backends/sdl/AudioDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/Log.hpp"

namespace pobbin {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Pull pull, int sampleRate) {
    Close();
    pull_ = std::move(pull);
    return OpenDevice(sampleRate, false);
}

bool AudioDevice::OpenInStep(int sampleRate, float maxAheadSeconds) {
    Close();
    // These are set before the device opens, because the callback can run as soon as playback
    // starts. Close left closing_ true, and with that value no wait would hold.
    inStep_ = true;
    closing_ = false;
    draining_ = false;
    // Two samples per frame: 48000 Hz and 0.25 seconds give 12000 frames, so 24000 samples.
    maxAhead_ = static_cast<std::size_t>(static_cast<float>(sampleRate) * maxAheadSeconds) * 2;
    // The rate is fixed: the queued samples were mixed for it.
    if (OpenDevice(sampleRate, true)) return true;
    inStep_ = false;
    return false;
}

bool AudioDevice::OpenDevice(int sampleRate, bool exactRate) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info("audio", std::string("no audio (") + SDL_GetError() + "); the game runs silent");
            return false;
        }
        // Remembered so that Close shuts down the subsystem only if it was started here.
        subsystemStarted_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // If the rate may change, got.freq can differ from the request and the pull function is told
    // the real one. With 0, SDL converts to the requested format instead.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, exactRate ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Info("audio", std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    sampleRate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    {
        // Set under the lock, so a thread about to wait cannot miss it. Waking the callback
        // matters because SDL_CloseAudioDevice waits for it to return; once it has, queue_ can be
        // cleared without the lock.
        std::lock_guard<std::mutex> lock(queueLock_);
        closing_ = true;
    }
    queueChanged_.notify_all();
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    inStep_ = false;
    queue_.clear();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

void AudioDevice::SetPull(Pull pull) {
    if (device_) SDL_LockAudioDevice(device_);
    pull_ = std::move(pull);
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Queue(const float* interleavedStereo, int frames) {
    if (!device_ || !inStep_ || frames <= 0) return;
    std::unique_lock<std::mutex> lock(queueLock_);
    // Bounded, so a device that stopped taking samples cannot hang the game.
    queueChanged_.wait_for(lock, std::chrono::seconds(2), [this] { return closing_ || queue_.size() <= maxAhead_; });
    // Added even if the wait timed out. The limit is tested before the block goes in, so the queue
    // may exceed it by one block.
    queue_.insert(queue_.end(), interleavedStereo, interleavedStereo + static_cast<std::ptrdiff_t>(frames) * 2);
    lock.unlock();
    queueChanged_.notify_all();
}

// draining_ stays set until the next OpenInStep, so after this call the audio thread no longer
// waits for full blocks.
void AudioDevice::Drain(float timeoutSeconds) {
    if (!device_ || !inStep_) return;
    std::unique_lock<std::mutex> lock(queueLock_);
    draining_ = true;  // the last block may be a short one
    queueChanged_.notify_all();
    queueChanged_.wait_for(lock, std::chrono::duration<float>(timeoutSeconds), [this] { return closing_ || queue_.empty(); });
}

void AudioDevice::FillInStep(float* out, int frames) {
    std::unique_lock<std::mutex> lock(queueLock_);
    const std::size_t wanted = static_cast<std::size_t>(frames) * 2;
    // Waits for the game's next frames; only a game that stalls for seconds (or a first frame that
    // takes that long) leaves a gap.
    queueChanged_.wait_for(lock, std::chrono::seconds(10), [&] { return closing_ || draining_ || queue_.size() >= wanted; });
    // For 1024 frames wanted is 2048; with 600 samples queued, the other 1448 keep the silence
    // written by Callback.
    std::size_t n = std::min(wanted, queue_.size());
    std::copy_n(queue_.begin(), n, out);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    lock.unlock();
    // Wakes a Queue waiting for room or a Drain waiting for the end.
    queueChanged_.notify_all();
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // Silence first, so whatever neither mode fills makes no noise.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (device->inStep_) {
        device->FillInStep(reinterpret_cast<float*>(stream), frames);
    } else if (device->pull_) {
        device->pull_(reinterpret_cast<float*>(stream), frames, device->sampleRate_);
    }
}

}  // namespace pobbin
