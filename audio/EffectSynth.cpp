/*
 * Builds a sound by adding voices into one mono sample buffer, then scales the sum once and hands
 * it over as a clip. Strike, Glide and Noise each mix into what is already there and return the
 * synth, so calls chain and voices may overlap. Their levels matter only relative to each other,
 * because Finish sets the final loudness. Finish moves the buffer into the clip, so it has to be
 * the last call.
 */
#include "audio/EffectSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.hpp"

namespace pobbin {

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float ATTACK_SECONDS = 0.003f;

// A raised-cosine fade over the first and last `edge` samples of `length`.
float Edge(int i, int length, int edge) {
    // Guards the divisions below. With a positive edge the first and last samples come out as 0,
    // and a sample halfway through the fade as 0.5.
    if (edge <= 0) return 1;
    float a = i < edge ? static_cast<float>(i) / static_cast<float>(edge) : 1.0f;
    float b = length - 1 - i < edge ? static_cast<float>(length - 1 - i) / static_cast<float>(edge) : 1.0f;
    float x = std::clamp(std::min(a, b), 0.0f, 1.0f);
    return 0.5f - 0.5f * std::cos(x * std::numbers::pi_v<float>);
}
}  // namespace

// Anything under 0.01 s is raised to it, so the buffer has at least 441 samples and is not empty.
EffectSynth::EffectSynth(float seconds) : samples_(static_cast<std::size_t>(std::max(0.01f, seconds) * RATE), 0.0f) {}

float EffectSynth::NextNoise() {
    // Unsigned wrap-around is part of this generator. The state starts from the same constant in
    // each synth, so a given chain of calls yields the same noise every time. Dropping the low 8
    // bits leaves 24, which a float holds exactly, and maps them to -1 up to just under 1.
    noiseState_ = noiseState_ * 1664525u + 1013904223u;
    return static_cast<float>(noiseState_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

EffectSynth& EffectSynth::Strike(float start, float frequency, float level, float decay, float overtone, float ratio) {
    const int first = static_cast<int>(start * RATE);
    const int attack = static_cast<int>(ATTACK_SECONDS * RATE);
    const int n = static_cast<int>(samples_.size());
    for (int i = std::max(first, 0); i < n; ++i) {
        float t = static_cast<float>(i - first) / RATE;
        // The attack is 132 samples (0.003 * 44100, truncated), rising from 0 at the strike. The
        // exponential is down to about 0.37 once t equals decay.
        float env = std::exp(-t / decay) * std::min(1.0f, static_cast<float>(i - first) / static_cast<float>(attack));
        // The overtone dies away faster, as on a real bar.
        float v = std::sin(TWO_PI * frequency * t) + overtone * std::exp(-t / (decay * 0.3f)) * std::sin(TWO_PI * frequency * ratio * t);
        samples_[static_cast<std::size_t>(i)] += level * env * v;
    }
    // The tail ends on silence rather than being cut.
    int tail = std::min(n, static_cast<int>(0.01f * RATE));
    // The last sample gets factor 0. The ramp multiplies the whole mix so far, including earlier
    // voices, not just this strike.
    for (int k = 0; k < tail; ++k) samples_[static_cast<std::size_t>(n - 1 - k)] *= static_cast<float>(k) / static_cast<float>(tail);
    return *this;
}

EffectSynth& EffectSynth::Glide(float start, float length, float from, float to, float level) {
    const int first = static_cast<int>(start * RATE);
    const int count = static_cast<int>(length * RATE);
    const int edge = std::max(1, count / 6);
    float phase = 0;
    for (int k = 0; k < count; ++k) {
        int i = first + k;
        // Parts outside the buffer are dropped without advancing the phase.
        if (i < 0 || i >= static_cast<int>(samples_.size())) continue;
        float x = static_cast<float>(k) / static_cast<float>(std::max(1, count - 1));
        float f = from * std::pow(to / from, x);  // even steps in pitch, not in hertz
        // The phase is summed step by step because f changes; sin(TWO_PI * f * t) would sweep
        // faster than f itself.
        phase += TWO_PI * f / RATE;
        samples_[static_cast<std::size_t>(i)] += level * Edge(k, count, edge) * std::sin(phase);
    }
    return *this;
}

EffectSynth& EffectSynth::Noise(float start, float length, float from, float to, float level) {
    const int first = static_cast<int>(start * RATE);
    const int count = static_cast<int>(length * RATE);
    const int edge = std::max(1, count / 4);
    float low1 = 0, low2 = 0;
    for (int k = 0; k < count; ++k) {
        int i = first + k;
        if (i < 0 || i >= static_cast<int>(samples_.size())) continue;
        float x = static_cast<float>(k) / static_cast<float>(std::max(1, count - 1));
        float cutoff = from * std::pow(to / from, x);
        // Smoothing factor for a one-pole low-pass: a 1000 Hz cutoff gives about 0.13, and higher
        // cutoffs move it towards 1.
        float a = 1.0f - std::exp(-TWO_PI * cutoff / RATE);
        // Two one-pole stages: a gentle slope, so the noise sounds like air rather than hiss.
        low1 += a * (NextNoise() - low1);
        low2 += a * (low1 - low2);
        samples_[static_cast<std::size_t>(i)] += level * Edge(k, count, edge) * low2 * 3.0f;
    }
    return *this;
}

std::shared_ptr<AudioClip> EffectSynth::Finish(std::string name, float rms, float peak) {
    const int window = RATE / 50;
    double best = 0, sum = 0;
    float top = 0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        sum += double(samples_[i]) * samples_[i];
        // Keeps sum as the energy of the latest 882 samples (20 ms) by removing the one that
        // leaves the window, so one pass finds the loudest stretch.
        if (i >= static_cast<std::size_t>(window)) sum -= double(samples_[i - window]) * samples_[i - window];
        best = std::max(best, sum);
        top = std::max(top, std::fabs(samples_[i]));
    }
    float loud = static_cast<float>(std::sqrt(std::max(best, 0.0) / window));
    float gain = loud > 0 ? rms / loud : 1.0f;
    // The peak limit wins over the loudness target. With rms 0.16, loud 0.2 and top 0.9 the gain
    // is first 0.8, but 0.72 exceeds a peak of 0.5, so it drops to about 0.56.
    if (top * gain > peak) gain = peak / top;
    for (float& v : samples_) v *= gain;
    return AudioClip::FromSamples(std::move(name), std::move(samples_), 1, RATE);
}

}  // namespace pobbin
