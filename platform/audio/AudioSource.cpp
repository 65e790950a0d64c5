/*
 * Holds the main thread's side of one playing sound: the clip, its settings and the playing and
 * paused flags. Play and Stop claim and release a voice slot in AudioSystem, while volume, pitch
 * and pause changes only alter fields here and are heard once the system publishes its next
 * snapshot.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioStreamDecoder.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace pobbin {

namespace {
AudioSystem* System() { return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr; }
}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not cut off the sound in progress.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_; }

void AudioSource::SetPitch(float p) { pitch_ = std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : pitch_; }

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("audio", "audio source on '" + gameObject().name + "' has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("audio", "audio source on '" + gameObject().name + "' is disabled and cannot play");
        return;
    }
    AudioSystem* system = System();
    if (!system) return;
    // A restart gets a fresh decoder instead of rewinding the old one, which the audio thread may
    // still be reading through a snapshot that shares it.
    if (clip_->compressed()) {
        // Opened here, on the main thread, so the audio thread never allocates.
        stream_ = AudioStreamDecoder::Open(clip_->compressedBytes());
        if (!stream_) {
            Log::Warning("audio", "clip '" + clip_->name + "' on '" + gameObject().name + "' cannot be decoded");
            return;
        }
    }
    if (!system->StartVoice(*this)) return;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) system->StopVoice(*this);
    stream_.reset();
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const {
    // The flag can lag behind the audio thread, so the system is asked whether this start has
    // already run out. A paused source still counts as playing.
    if (!playing_) return false;
    AudioSystem* system = System();
    return !(system && system->VoiceEnded(*this));
}

float AudioSource::time() const {
    AudioSystem* system = System();
    return (playing_ && system) ? system->VoiceTime(*this) : 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The system keeps a plain pointer to this source in its slot table, so the slot has to be cleared
// before the object goes.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace pobbin
