#pragma once
#include <cstdint>
#include <memory>

#include "platform/Component.hpp"

namespace pobbin {

class AudioClip;
class AudioMixerGroup;
class AudioStreamDecoder;

// Plays one clip at a time through the engine's software mixer.
class AudioSource : public Component {
public:
    bool loop = false;
    bool playOnAwake = false;        // plays when first enabled
    bool ignoreListenerPause = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the output

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to 0..3; 2 plays twice as fast and an octave up

    // From the start of the clip. Ignored with a log line without a clip or on an inactive source.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing or paused-in-place; false once a non-looping clip has played to its end.
    bool isPlaying() const;
    // Seconds into the clip, as last reported by the mixer.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioStreamDecoder> stream_;  // a compressed clip's decoder, new with every Play
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool playedOnAwake_ = false;
    int voice_ = -1;              // slot in the mixer, while playing
    std::uint64_t serial_ = 0;    // which start of the voice this is
};

}  // namespace pobbin
