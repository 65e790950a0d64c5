/*
 * Runs a self-feeding music playlist and a pool of effect voices on the one registered manager.
 * Awake claims the static instance and builds the pool; Start loads the stored mixer levels, picks
 * the first song and calls Play. Play leaves a routine waiting for the clip's length, which then
 * calls Play again. Between calls songIndex names the next song to start, while current_ holds the
 * one last started. Single clips share efxSource, and named effects go through the pool.
 */
#include "audio/SoundManager.hpp"

#include <algorithm>

#include "audio/GameSounds.hpp"
#include "core/GameEvent.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/SceneObject.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"

namespace pobbin {

void SoundManager::Awake() {
    if (instance && instance.Get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(&gameObject());
    auto group = mainMixer ? mainMixer->FindGroup("Effects") : nullptr;
    for (int i = 0; i < EFFECT_VOICES; ++i) {
        auto* voice = gameObject().AddComponent<AudioSource>();
        voice->outputAudioMixerGroup = group;
        effectVoices_.push_back(voice);
    }
}

void SoundManager::Start() {
    if (instance.Get() != this) return;
    if (mainMixer) {
        mainMixer->SetFloat(MainVolumeTag, Preferences::GetFloat(MainVolumeTag, 0));
        mainMixer->SetFloat(MusicVolumeTag, Preferences::GetFloat(MusicVolumeTag, 0));
    }
    // Both ends of the range can be drawn, hence size - 1; an empty list would make that end -1,
    // an invalid range.
    if (!songs.empty())
        songIndex = std::uniform_int_distribution<int>(0, static_cast<int>(songs.size()) - 1)(random_);
    if (AudioSource* music = musicSource.Get()) music->ignoreListenerPause = true;
    Play();
}

void SoundManager::Update() {
    if (instance.Get() == this && Input::GetKeyDown(KeyCode::L)) Play();
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the live manager's entry.
    if (instance.Get() == this) instance = {};
}

bool SoundManager::PlayTitled(std::string_view title) {
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (songs[i] && songs[i]->SongName == title) {
            // Play starts the song at songIndex and then steps past it, so the first match plays
            // now and its successor follows.
            songIndex = static_cast<int>(i);
            Play();
            return true;
        }
    return false;
}

void SoundManager::Play() {
    if (songs.empty()) return;
    AudioSource* music = musicSource.Get();
    if (music) music->loop = false;
    // songIndex is public and may be out of range, so the remainder is shifted to be non-negative:
    // with 5 songs, -1 becomes 4 and 12 becomes 2.
    songIndex = ((songIndex % static_cast<int>(songs.size())) + static_cast<int>(songs.size())) % static_cast<int>(songs.size());
    current_ = songs[static_cast<std::size_t>(songIndex)];
    songIndex = (songIndex + 1) % static_cast<int>(songs.size());
    if (music && current_->clip) {
        music->SetClip(current_->clip);
        music->Play();
    }
    if (playedSong) {
        playedSong->audio = current_.get();
        playedSong->Raise();
    }
    // Without this, skipping a song would leave the old wait running, and it would cut the new
    // song short.
    if (hasPending_) StopRoutine(pendingSong_);
    double length = music && music->clip() ? music->clip()->length() : 0.0;
    pendingSong_ = StartRoutine(PlayNextAfter(length));
    hasPending_ = true;
}

// On game time: a paused game holds the playlist where it is.
Routine SoundManager::PlayNextAfter(double seconds) {
    co_await WaitSeconds(seconds);
    // Cleared first, or Play would stop the very routine that is calling it.
    hasPending_ = false;
    Play();
}

void SoundManager::PlaySingle(std::shared_ptr<AudioClip> clip) {
    AudioSource* efx = efxSource.Get();
    if (!efx || !clip) return;
    efx->Stop();
    efx->SetClip(std::move(clip));
    efx->Play();
}

float SoundManager::RandomPitch() {
    float low = std::min(lowPitchRange, highPitchRange), high = std::max(lowPitchRange, highPitchRange);
    // The distribution leaves out its upper end, so the next float above high makes high itself
    // reachable.
    return std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1))(random_);
}

void SoundManager::RandomizeSfx(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return;
    std::size_t pick = std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(random_);
    if (AudioSource* efx = efxSource.Get()) efx->SetPitch(RandomPitch());
    PlaySingle(clips[pick]);
}

void SoundManager::ListenEvent(GameEvent& audioGameEvent) {
    const AudioData* song = audioGameEvent.audio;
    Log::Info("music", song ? song->Artist + " " + song->SongName : " ");
}

AudioSource* SoundManager::FreeEffectVoice() {
    if (effectVoices_.empty()) return nullptr;
    for (AudioSource* voice : effectVoices_)
        if (!voice->isPlaying()) return voice;
    // All busy: the oldest start gives way.
    AudioSource* voice = effectVoices_[nextVoice_ % effectVoices_.size()];
    // Counts only takeovers; the modulo wraps it, so with 8 voices a count of 9 takes index 1.
    nextVoice_ += 1;
    return voice;
}

bool SoundManager::PlayEffect(std::string_view name) {
    auto found = effects.find(name);
    if (found == effects.end() || !found->second) {
        Log::Warning("audio", "there is no effect named '" + std::string(name) + "'");
        return false;
    }
    AudioSource* voice = FreeEffectVoice();
    if (!voice) return false;
    voice->Stop();
    voice->SetClip(found->second);
    // Set on every play, because a reused voice would otherwise keep its last effect's pitch.
    voice->SetPitch(GameSounds::VariesInPitch(name) ? RandomPitch() : 1.0f);
    voice->Play();
    if (onEffectPlayed) onEffectPlayed(name);
    return true;
}

bool SoundManager::PlayEffectIfAny(std::string_view name) {
    SoundManager* manager = instance.Get();
    return manager && manager->PlayEffect(name);
}

}  // namespace pobbin
