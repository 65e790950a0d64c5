#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioData.hpp"
#include "audio/SoundManager.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAudio.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "platform/Resources.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace pobbin::testing {

// The run's sound as the game builds it, with short songs of constant levels so a test can tell
// them apart, and a device-driven mixer the test pulls from.
struct SoundScene {
    // First in, last out: the event assets outlive the scene's listeners.
    struct Registrations {
        Registrations() { Resources::ClearRegistrations(); }
        ~Registrations() { Resources::ClearRegistrations(); }
    } registrations;
    Harness h;
    SoundManager* manager = nullptr;
    std::vector<std::string> started;  // song names, in the order the song event announced them

    static std::shared_ptr<const AudioData> Song(const std::string& name, float seconds, float level = 0.2f) {
        auto song = std::make_shared<AudioData>();
        song->SongName = name;
        song->Artist = "Tester";
        int frames = static_cast<int>(seconds * 48000);
        song->clip = AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(frames), level), 1, 48000);
        return song;
    }

    explicit SoundScene(std::vector<std::shared_ptr<const AudioData>> songs, std::uint32_t seed = 7) {
        h.engine().GetSystem<AudioSystem>()->SetDeviceAttached(true);
        manager = BuildSoundManager(std::move(songs));
        manager->SetRandomSeed(seed);
        GameEvent* event = manager->playedSong;
        h.Build([&] {
            auto* listener = SceneObject::Create("Log of songs")->AddComponent<GameEventListener>();
            listener->gameEvent = event;
            listener->response.push_back([this, event] { started.push_back(event->audio ? event->audio->SongName : ""); });
        });
    }

    AudioMixer& mixer() { return *manager->mainMixer; }
    // Left channel of the next block of the mix.
    std::vector<float> Pull(int frames = 480) {
        auto* system = h.engine().GetSystem<AudioSystem>();
        system->Publish();
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        system->Mix(out.data(), frames, 48000);
        std::vector<float> left;
        for (int f = 0; f < frames; ++f) left.push_back(out[static_cast<std::size_t>(2 * f)]);
        return left;
    }
    float PeakOfNextBlock() {
        float peak = 0;
        for (float v : Pull()) peak = std::max(peak, std::fabs(v));
        return peak;
    }
};

}  // namespace pobbin::testing
