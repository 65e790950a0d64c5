#pragma once
#include <memory>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class AudioMixer;
class Slider;

// The two volume sliders of the options page. Each slider's value is its level in decibels (0 full,
// -80 silence); a level below -39 is heard as silence. A change is applied to the mixer at once and
// stored, so it holds on the next launch too.
class SoundManagerPanel : public Component {
public:
    static constexpr float SILENT_BELOW_DB = -39;

    std::shared_ptr<AudioMixer> mainMixer;
    Ref<Slider> volumeSlider;
    Ref<Slider> musicSlider;

    void OnEnable() override;

    // The slider callbacks: "Volume" (everything) and "BGM" (the music).
    void SetVolume(float volume);
    void SetMusic(float volume);

    // Applies and stores one level; what both callbacks (and any other volume control) do.
    static void ApplyLevel(AudioMixer& mixer, std::string_view parameter, float volume);
    // The level a slider shows for a mixer value: anything below -39 shows as silence.
    static float ShownLevel(float db);
};

}  // namespace pobbin
