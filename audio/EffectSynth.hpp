#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pobbin {

class AudioClip;

// Builds the game's short effects from a few soft voices: struck tones (a sine with a quiet
// overtone, like a mallet on wood or metal), gliding tones, and filtered noise for swishes and
// crumbles. Every voice has a quick attack and a smooth decay, so nothing clicks; a finished effect
// is levelled to a common loudness with its peak kept well under full scale.
class EffectSynth {
public:
    static constexpr int RATE = 44100;

    explicit EffectSynth(float seconds);

    // A struck tone at `start` seconds: frequency in Hz, `decay` the time it takes to fall to about
    // a third, `overtone` the level of the partial at `ratio` times the frequency.
    EffectSynth& Strike(float start, float frequency, float level, float decay, float overtone = 0.25f, float ratio = 4.0f);
    // A tone gliding from one frequency to another over its length, faded in and out.
    EffectSynth& Glide(float start, float length, float from, float to, float level);
    // Noise through a low-pass filter whose cutoff glides from `from` to `to` Hz, faded in and out.
    EffectSynth& Noise(float start, float length, float from, float to, float level);

    // The effect as a mono clip, levelled so its loudest 20 ms window has `rms` and its peak stays
    // under `peak`.
    std::shared_ptr<AudioClip> Finish(std::string name, float rms = 0.16f, float peak = 0.5f);

private:
    std::vector<float> samples_;
    unsigned noiseState_ = 0x9e3779b9u;
    float NextNoise();
};

}  // namespace pobbin
