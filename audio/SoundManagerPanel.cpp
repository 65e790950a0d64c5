/*
 * Fills the two sliders from the mixer when the panel is enabled, and sends slider changes back
 * through ApplyLevel, which sets the mixer and then stores the level. Both directions pass through
 * ShownLevel, so one cut-off decides what counts as silence.
 */
#include "audio/SoundManagerPanel.hpp"

#include <string>

#include "audio/SoundManager.hpp"
#include "platform/Preferences.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Slider.hpp"

namespace pobbin {

// The comparison is strict: -39 stays -39, while -39.5 becomes AudioMixer::SILENCE_DB.
float SoundManagerPanel::ShownLevel(float db) { return db < SILENT_BELOW_DB ? AudioMixer::SILENCE_DB : db; }

void SoundManagerPanel::OnEnable() {
    if (!mainMixer) return;
    // Set without notifying, so showing a level does not run the slider's callback.
    float db = 0;
    if (Slider* s = volumeSlider.Get(); s && mainMixer->GetFloat(SoundManager::MainVolumeTag, db))
        s->SetValueWithoutNotify(ShownLevel(db));
    if (Slider* s = musicSlider.Get(); s && mainMixer->GetFloat(SoundManager::MusicVolumeTag, db))
        s->SetValueWithoutNotify(ShownLevel(db));
}

void SoundManagerPanel::ApplyLevel(AudioMixer& mixer, std::string_view parameter, float volume) {
    float db = ShownLevel(volume);
    // A value the mixer refuses (not a number) is not stored either.
    if (mixer.SetFloat(parameter, db)) Preferences::SetFloat(parameter, db);
}

void SoundManagerPanel::SetVolume(float volume) {
    if (mainMixer) ApplyLevel(*mainMixer, SoundManager::MainVolumeTag, volume);
}

void SoundManagerPanel::SetMusic(float volume) {
    if (mainMixer) ApplyLevel(*mainMixer, SoundManager::MusicVolumeTag, volume);
}

}  // namespace pobbin
