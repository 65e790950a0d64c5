#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioData.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class AudioClip;
class AudioMixer;
class AudioSource;
class GameEvent;

// The run's music and effects: one manager lives for the whole run (later copies remove themselves).
// It plays the songs one after another in a fixed cyclic order from a random first song, raises the
// song event for the banner, plays one-shot effects with an optional random pitch, and applies the
// stored "Volume" and "BGM" levels to the mixer when it starts.
class SoundManager : public Component {
public:
    static constexpr const char* MainVolumeTag = "Volume";
    static constexpr const char* MusicVolumeTag = "BGM";
    static constexpr int EFFECT_VOICES = 8;  // effects that may sound at once besides efxSource

    static inline Ref<SoundManager> instance;

    // Authored.
    Ref<AudioSource> efxSource;
    Ref<AudioSource> musicSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    std::shared_ptr<AudioMixer> mainMixer;
    std::vector<std::shared_ptr<const AudioData>> songs;
    GameEvent* playedSong = nullptr;
    // The game's named effects (see GameSounds).
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> effects;
    // Told of every named effect that starts (the developer overlay, tests).
    std::function<void(std::string_view name)> onEffectPlayed;

    int songIndex = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the next song of the playlist at once.
    void Play();
    // Starts the song of that title at once (the playlist goes on after it); false, and the music
    // left as it is, when there is no such song.
    bool PlayTitled(std::string_view title);
    // Plays clip on the effect source, replacing what it played, at the source's current pitch.
    void PlaySingle(std::shared_ptr<AudioClip> clip);
    // Plays one of the clips, picked at random, at a random pitch in the manager's range; the pitch
    // stays set for later PlaySingle calls.
    void RandomizeSfx(const std::vector<std::shared_ptr<AudioClip>>& clips);
    void ListenEvent(GameEvent& audioGameEvent);

    // Plays a named effect on a free effect voice, so effects overlap instead of cutting each other
    // off. Names that vary in pitch get a random one. False for an unknown name.
    bool PlayEffect(std::string_view name);
    // The same through the live manager; nothing without one (tests, tools).
    static bool PlayEffectIfAny(std::string_view name);

    // The song that is playing, or null.
    const AudioData* currentSong() const { return current_.get(); }
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

private:
    Routine PlayNextAfter(double seconds);
    float RandomPitch();
    AudioSource* FreeEffectVoice();

    std::mt19937 random_{std::random_device{}()};
    RoutineHandle pendingSong_{};
    bool hasPending_ = false;
    std::shared_ptr<const AudioData> current_;
    std::vector<AudioSource*> effectVoices_;
    std::size_t nextVoice_ = 0;
};

}  // namespace pobbin
