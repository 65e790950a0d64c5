#include "backends/sdl/AudioDevice.hpp"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/Log.hpp"

namespace pobbin {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Pull pull, int sampleRate) {
    Close();
    pull_ = std::move(pull);
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info("audio", std::string("no audio (") + SDL_GetError() + "); the game runs silent");
            return false;
        }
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Info("audio", std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    sampleRate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

void AudioDevice::SetPull(Pull pull) {
    if (device_) SDL_LockAudioDevice(device_);
    pull_ = std::move(pull);
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (device->pull_) {
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        device->pull_(reinterpret_cast<float*>(stream), frames, device->sampleRate_);
    }
}

}  // namespace pobbin
