#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/EngineSystem.hpp"

namespace pobbin {

class AudioClip;
class AudioSource;
class AudioStreamDecoder;

// The software mixer. At the end of every frame the main thread publishes a snapshot of what each
// playing source wants (clip, gain, pitch, loop, paused); the backend's audio thread calls Mix for
// each block and renders the latest snapshot it can take.
//
// Hand-over: both sides only try_lock a small mutex that guards two pointer slots, so neither ever
// waits (a missed hand-over is retried next frame or next block). Old snapshots travel back to the
// main thread to be freed, so the audio thread never frees clip memory. Play positions live on the
// audio side and are reported back through atomics.
//
// Without a device (headless runs) the engine mixes each frame's worth of samples itself and drops
// them, so sources end on time everywhere.
class AudioSystem : public EngineSystem {
public:
    static constexpr int MAX_VOICES = 64;
    static constexpr int DEFAULT_SAMPLE_RATE = 48000;

    AudioSystem();
    ~AudioSystem() override;

    // Audio thread (one at a time): fills frames * 2 floats, interleaved left/right, -1..1.
    void Mix(float* interleavedStereo, int frames, int sampleRate);

    // Main thread: a backend that pulls Mix from its device says so before starting the device, and
    // stops the device before the engine goes away.
    void SetDeviceAttached(bool attached);
    // Without a device attached, the engine mixes each frame's worth itself; a receiver set here gets
    // those samples (a backend that plays frames in step with game time rather than the clock).
    using FrameOutput = std::function<void(const float* interleavedStereo, int frames, int sampleRate)>;
    void SetFrameOutput(FrameOutput output) { frameOutput_ = std::move(output); }
    bool deviceAttached() const { return deviceAttached_; }
    // Publishes the sources' current wishes now (OnFrameEnd does this every frame).
    void Publish();
    int playingVoiceCount() const;

    void OnFrameEnd() override;

    // Bookkeeping for AudioSource.
    bool StartVoice(AudioSource& source);
    void StopVoice(AudioSource& source);
    bool VoiceEnded(const AudioSource& source) const;
    float VoiceTime(const AudioSource& source) const;

private:
    struct VoiceParams {
        std::uint64_t serial = 0;  // 0: slot unused
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<AudioStreamDecoder> stream;  // read by the audio thread only
        float gain = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };
    struct Snapshot {
        std::array<VoiceParams, MAX_VOICES> voices;
    };
    struct VoiceState {  // audio thread only
        std::uint64_t serial = 0;
        double position = 0;  // in clip frames
        float gain = 0;
        bool ended = false;
    };

    void CollectEnded();
    // Mix without out only moves the voices on (nobody hears a headless run without a receiver).
    void MixOrAdvance(float* out, int frames, int sampleRate);
    void MixVoice(const VoiceParams& p, VoiceState& s, float* out, int frames, int sampleRate);
    template <typename Reader>
    static void MixFrames(const VoiceParams& p, VoiceState& s, Reader& read, float* out, int frames, int sampleRate);

    std::array<AudioSource*, MAX_VOICES> owners_{};
    std::uint64_t nextSerial_ = 0;
    bool deviceAttached_ = false;
    double headlessCarry_ = 0;
    FrameOutput frameOutput_;
    std::vector<float> headlessBlock_;

    std::mutex handoff_;
    std::unique_ptr<Snapshot> pending_;  // published, not yet taken
    std::unique_ptr<Snapshot> retired_;  // taken back from the audio thread, to free here

    std::unique_ptr<Snapshot> live_;  // audio thread
    std::array<VoiceState, MAX_VOICES> states_{};
    std::atomic<bool> mixing_{false};

    std::array<std::atomic<std::uint64_t>, MAX_VOICES> endedSerial_{};
    std::array<std::atomic<float>, MAX_VOICES> voiceTime_{};
    std::array<std::atomic<std::uint64_t>, MAX_VOICES> reportedSerial_{};
};

}  // namespace pobbin
