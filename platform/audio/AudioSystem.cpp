/*
 * Plays the sources' clips by giving each a slot from a fixed set and mixing the slots into stereo
 * blocks. Sources take and give up slots, Publish copies their settings into a snapshot, and the
 * mixing side keeps its own play state per slot. A serial number, new for each start, ties the two
 * sides together: the mixer restarts a slot when its serial changes, and its reports of time and
 * end count only for the source carrying the same serial. OnFrameEnd collects ended voices,
 * publishes, and without a device also mixes the frame itself.
 */
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioStreamDecoder.hpp"

namespace pobbin {

AudioSystem::AudioSystem() : live_(std::make_unique<Snapshot>()) {
    // A new engine is a new run of the game: the listener starts unpaused at full level.
    AudioListener::ResetForTests();
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : owners_)
        if (s) {
            s->voice_ = -1;
            s->playing_ = false;
        }
}

void AudioSystem::SetDeviceAttached(bool attached) { deviceAttached_ = attached; }

bool AudioSystem::StartVoice(AudioSource& source) {
    // A source that already holds a slot keeps it and only gets a new serial, which makes the
    // mixer start it again from the first frame.
    if (source.voice_ < 0) {
        auto free = std::find(owners_.begin(), owners_.end(), nullptr);
        if (free == owners_.end()) {
            Log::Warning("audio", "too many sounds at once; the one on '" + source.gameObject().name + "' is dropped");
            return false;
        }
        *free = &source;
        source.voice_ = static_cast<int>(free - owners_.begin());
    }
    source.serial_ = ++nextSerial_;
    return true;
}

void AudioSystem::StopVoice(AudioSource& source) {
    if (source.voice_ >= 0) owners_[static_cast<std::size_t>(source.voice_)] = nullptr;
    source.voice_ = -1;
    source.serial_ = 0;
}

bool AudioSystem::VoiceEnded(const AudioSource& source) const {
    // An end report left by an earlier sound in this slot carries an older serial and does not
    // match, so a fresh start is not taken for an ended voice.
    return source.voice_ < 0 || endedSerial_[static_cast<std::size_t>(source.voice_)].load(std::memory_order_acquire) ==
                                    source.serial_;
}

float AudioSystem::VoiceTime(const AudioSource& source) const {
    if (source.voice_ < 0) return 0;
    auto i = static_cast<std::size_t>(source.voice_);
    // Until the mixer has reported this serial, the stored time belongs to an earlier sound, so
    // the answer is 0. The acquire pairs with the release store in MixOrAdvance and makes the time
    // written before it visible.
    if (reportedSerial_[i].load(std::memory_order_acquire) != source.serial_) return 0;
    return voiceTime_[i].load(std::memory_order_relaxed);
}

int AudioSystem::playingVoiceCount() const {
    int n = 0;
    for (const AudioSource* s : owners_)
        if (s && s->isPlaying()) ++n;
    return n;
}

void AudioSystem::CollectEnded() {
    for (AudioSource* s : owners_)
        if (s && VoiceEnded(*s)) {
            StopVoice(*s);
            s->playing_ = false;
            s->paused_ = false;
        }
}

void AudioSystem::Publish() {
    auto snap = std::make_unique<Snapshot>();
    for (std::size_t i = 0; i < owners_.size(); ++i) {
        const AudioSource* s = owners_[i];
        if (!s || !s->clip_) continue;
        VoiceParams& p = snap->voices[i];
        p.serial = s->serial_;
        p.clip = s->clip_;
        p.stream = s->stream_;
        float group = s->outputAudioMixerGroup ? s->outputAudioMixerGroup->EffectiveGain() : 1.0f;
        p.gain = s->volume_ * group * std::clamp(AudioListener::volume, 0.0f, 1.0f);
        p.pitch = s->pitch_;
        p.loop = s->loop;
        p.paused = s->paused_ || (AudioListener::pause && !s->ignoreListenerPause);
    }
    std::unique_ptr<Snapshot> toFree;
    std::unique_ptr<Snapshot> unconsumed;
    // The snapshot is built before this point, so the mutex is held only while pointers move.
    if (!handoff_.try_lock()) return;  // the audio thread is swapping right now; next frame publishes again
    toFree = std::move(retired_);
    unconsumed = std::move(pending_);
    pending_ = std::move(snap);
    handoff_.unlock();
    // toFree and unconsumed are released here, on the main thread, with the clips they hold.
}

void AudioSystem::Mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    MixOrAdvance(out, frames, sampleRate);
}

void AudioSystem::MixOrAdvance(float* out, int frames, int sampleRate) {
    if (sampleRate <= 0) return;
    if (mixing_.exchange(true, std::memory_order_acquire)) return;  // a second mixing thread gets silence
    if (handoff_.try_lock()) {
        // Take the newest snapshot only when the old one can be handed back for freeing.
        if (pending_ && !retired_) {
            // With retired_ empty these two moves destroy nothing. Moving into a full slot would
            // free a snapshot on the audio thread.
            retired_ = std::move(live_);
            live_ = std::move(pending_);
        }
        handoff_.unlock();
    }
    for (std::size_t i = 0; i < live_->voices.size(); ++i) {
        const VoiceParams& p = live_->voices[i];
        VoiceState& s = states_[i];
        if (p.serial == 0 || !p.clip) continue;
        // A new serial starts at frame 0 with the gain already at its target, so a sound's attack
        // is not faded in.
        if (s.serial != p.serial) s = VoiceState{p.serial, 0.0, p.gain, false};
        // A finished voice can stay in the live snapshot for several blocks, until one without it
        // is taken; the ended flag keeps it silent meanwhile. A paused voice keeps its position.
        if (!s.ended && !p.paused) MixVoice(p, s, out, frames, sampleRate);
        // Clip frames over the clip's rate give seconds: 22050 frames at 44100 Hz are 0.5. The
        // time is stored before the serial, so a reader that sees the serial also sees a time
        // belonging to it.
        voiceTime_[i].store(static_cast<float>(s.position / p.clip->frequency()), std::memory_order_relaxed);
        reportedSerial_[i].store(p.serial, std::memory_order_release);
        if (s.ended) endedSerial_[i].store(p.serial, std::memory_order_release);
    }
    if (out)
        for (int k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
    mixing_.store(false, std::memory_order_release);
}

namespace {
// Reads a decoded clip from memory.
struct MemoryReader {
    const AudioClip& clip;
    float operator()(std::int64_t frame, int channel) const { return clip.Sample(static_cast<int>(frame), channel); }
};
// Reads a compressed clip through the voice's decoder.
struct StreamReader {
    AudioStreamDecoder& stream;
    float operator()(std::int64_t frame, int channel) const { return stream.Sample(frame, channel); }
};
}  // namespace

void AudioSystem::MixVoice(const VoiceParams& p, VoiceState& s, float* out, int frames, int sampleRate) {
    // An empty clip ends at once, which also keeps a zero length away from the fmod in MixFrames.
    if (p.clip->samples() == 0 || (p.clip->compressed() && !p.stream)) {
        s.ended = true;
        return;
    }
    // Without out no sample is read, so the memory reader merely picks a template instance and a
    // compressed clip moves on undecoded.
    if (p.stream && out) {
        StreamReader read{*p.stream};
        MixFrames(p, s, read, out, frames, sampleRate);
    } else {
        MemoryReader read{*p.clip};
        MixFrames(p, s, read, out, frames, sampleRate);
    }
}

template <typename Reader>
void AudioSystem::MixFrames(const VoiceParams& p, VoiceState& s, Reader& read, float* out, int frames, int sampleRate) {
    const AudioClip& clip = *p.clip;
    const int length = clip.samples();
    const bool stereo = clip.channels() == 2;
    // A stream cannot look back to its first frame while it plays its last, so it interpolates
    // towards the last frame itself at the loop point.
    const bool wrapToStart = p.loop && !p.stream;
    // Clip frames to move per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output gives
    // 0.5, so every second output frame falls between two clip frames.
    const double step = static_cast<double>(p.pitch) * clip.frequency() / sampleRate;
    const float g0 = s.gain, g1 = p.gain;
    // Gain changes glide over the block so volume moves do not click.
    for (int f = 0; f < frames; ++f) {
        if (s.position >= length) {
            if (!p.loop) {
                s.ended = true;
                break;
            }
            // Keeps the overshoot so a loop stays in time: position 1000.5 in a clip of 1000
            // frames becomes 0.5, not 0.
            s.position = std::fmod(s.position, static_cast<double>(length));
        }
        if (out) {  // without out the voice only moves on
            int i0 = static_cast<int>(s.position);
            int i1 = i0 + 1 < length ? i0 + 1 : (wrapToStart ? 0 : i0);
            float frac = static_cast<float>(s.position - i0);
            float a = read(i0, 0);
            float l = a + (read(i1, 0) - a) * frac;
            float r = l;
            if (stereo) {
                float b = read(i0, 1);
                r = b + (read(i1, 1) - b) * frac;
            }
            // With 4 frames and a change from 0 to 1 the gains are 0.25, 0.5, 0.75 and 1, so the
            // block ends on the target and the next one continues from there.
            float g = g0 + (g1 - g0) * static_cast<float>(f + 1) / static_cast<float>(frames);
            out[2 * f] += l * g;
            out[2 * f + 1] += r * g;
        }
        s.position += step;
    }
    // Catches a voice whose last step ran past the end on the block's final frame, so the end is
    // reported now and not a block later.
    if (!p.loop && s.position >= length) s.ended = true;
    s.gain = g1;
}

void AudioSystem::OnFrameEnd() {
    CollectEnded();
    Publish();
    if (deviceAttached_) return;
    // No device pulls samples: mix this frame's worth here so playback keeps real time.
    double wanted = static_cast<double>(Time::unscaledDeltaTime) * DEFAULT_SAMPLE_RATE + headlessCarry_;
    // Only whole frames can be mixed; the rest is carried over. A frame of 0.0166 s wants 796.8,
    // so 796 are mixed and 0.8 is added next time.
    int frames = static_cast<int>(wanted);
    headlessCarry_ = wanted - frames;
    if (frames <= 0) return;
    if (!frameOutput_) {
        MixOrAdvance(nullptr, frames, DEFAULT_SAMPLE_RATE);
    } else {
        headlessBlock_.resize(static_cast<std::size_t>(frames) * 2);
        Mix(headlessBlock_.data(), frames, DEFAULT_SAMPLE_RATE);
        frameOutput_(headlessBlock_.data(), frames, DEFAULT_SAMPLE_RATE);
    }
    // Voices that ran out in the block just mixed are released now, so their sources no longer
    // count as playing when the next frame starts.
    CollectEnded();
}

}  // namespace pobbin
