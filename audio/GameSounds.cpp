/*
 * Keeps one table that pairs each effect name with a recipe, a small function that chains
 * EffectSynth voices and finishes them into a clip. Names reads only the keys of that table, while
 * Build runs the recipes, so a new row reaches both without further changes. Which effects vary in
 * pitch is a separate list, consulted when an effect is played rather than when it is synthesised.
 */
#include "audio/GameSounds.hpp"

#include <algorithm>
#include <functional>

#include "audio/EffectSynth.hpp"
#include "platform/audio/AudioClip.hpp"

namespace pobbin {

namespace {

using Recipe = std::function<std::shared_ptr<AudioClip>(const char* name)>;

// Notes of the effects, in hertz: they keep to one soft pentatonic colour so they sit with any song.
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, G5 = 783.99f, A5 = 880.0f, C6 = 1046.5f, E6 = 1318.5f;
// Recipes also derive pitches by multiplying these: C3 * 1.5 is about 196 Hz, practically G3, and
// C4 * 0.94 is about 246 Hz, roughly a semitone below C4.
constexpr float G4 = 392.0f, A4 = 440.0f, C4 = 261.63f, E4 = 329.63f, G3 = 196.0f, C3 = 130.81f;

// The table is a local static, so it is filled on first use and then shared by reference. Filling
// it synthesises nothing; sound is made only when a recipe is called. Row order is the order of
// Names.
const std::vector<std::pair<const char*, Recipe>>& Recipes() {
    // In each recipe the synth's length comes first, and whatever a voice would play beyond it is
    // cut off, so starts and lengths have to fit inside. GOAL, for example, lasts 1 s and strikes
    // at 0, 0.1, 0.2 and 0.3 s, leaving the last note 0.7 s to fade. The number given to Finish
    // sets how loud the effect is beside the others: UI_MOVE aims at 0.08, half of BONK's 0.16,
    // whatever levels their voices use. The peak limit can still hold an effect below its target.
    static const std::vector<std::pair<const char*, Recipe>> recipes = {
        // The hero: light wooden taps, a rising hop, a dull knock, a low "no".
        {GameSounds::STEP, [](const char* n) { return EffectSynth(0.14f).Strike(0, G5, 1, 0.035f, 0.3f, 2.8f).Finish(n, 0.12f); }},
        {GameSounds::JUMP, [](const char* n) { return EffectSynth(0.24f).Glide(0, 0.2f, C5, G5 * 1.5f, 0.7f).Strike(0, C5, 0.4f, 0.05f).Finish(n, 0.14f); }},
        {GameSounds::BONK, [](const char* n) { return EffectSynth(0.2f).Strike(0, C3 * 1.5f, 1, 0.05f, 0.6f, 2.3f).Noise(0, 0.05f, 1800, 600, 0.4f).Finish(n, 0.16f); }},
        {GameSounds::REFUSED, [](const char* n) { return EffectSynth(0.26f).Strike(0, E4, 0.8f, 0.06f, 0.2f).Strike(0.09f, C4 * 0.94f, 0.8f, 0.08f, 0.2f).Finish(n, 0.14f); }},
        {GameSounds::LAND, [](const char* n) { return EffectSynth(0.16f).Strike(0, G3, 1, 0.04f, 0.15f, 3).Noise(0, 0.04f, 1200, 400, 0.3f).Finish(n, 0.12f); }},
        {GameSounds::FALL, [](const char* n) { return EffectSynth(0.6f).Glide(0, 0.55f, G5, G3, 0.8f).Finish(n, 0.14f); }},
        // The pieces.
        {GameSounds::PUSH, [](const char* n) { return EffectSynth(0.3f).Noise(0, 0.22f, 500, 2500, 0.8f).Strike(0, A4, 0.5f, 0.05f).Finish(n, 0.14f); }},
        {GameSounds::SPIN, [](const char* n) { return EffectSynth(0.32f).Glide(0, 0.28f, E5, A5, 0.5f).Glide(0.03f, 0.26f, A4, E5, 0.4f).Finish(n, 0.13f); }},
        {GameSounds::WARP, [](const char* n) { return EffectSynth(0.4f).Glide(0, 0.35f, C5, C6 * 1.5f, 0.5f).Strike(0.12f, E6, 0.3f, 0.12f, 0.1f).Finish(n, 0.14f); }},
        {GameSounds::CRUMBLE, [](const char* n) { return EffectSynth(0.38f).Noise(0, 0.34f, 2200, 300, 1).Strike(0, G3, 0.4f, 0.06f, 0.7f, 2.1f).Finish(n, 0.15f); }},
        {GameSounds::PICKABLE, [](const char* n) { return EffectSynth(0.4f).Strike(0, E6, 0.7f, 0.09f, 0.2f, 3).Strike(0.07f, G5 * 2, 0.7f, 0.12f, 0.2f, 3).Finish(n, 0.13f); }},
        {GameSounds::DOOR, [](const char* n) { return EffectSynth(0.7f).Strike(0, C5, 0.6f, 0.2f).Strike(0.1f, E5, 0.6f, 0.2f).Strike(0.2f, G5, 0.6f, 0.25f).Noise(0, 0.5f, 800, 3000, 0.3f).Finish(n, 0.13f); }},
        {GameSounds::MOVER, [](const char* n) { return EffectSynth(0.3f).Glide(0, 0.26f, G3, C4, 0.6f).Noise(0, 0.2f, 300, 700, 0.4f).Finish(n, 0.1f); }},
        {GameSounds::BARRIER, [](const char* n) { return EffectSynth(0.3f).Glide(0, 0.22f, C4, G4, 0.6f).Strike(0.2f, C5, 0.4f, 0.04f, 0.4f).Finish(n, 0.11f); }},
        {GameSounds::TURNER, [](const char* n) { return EffectSynth(0.34f).Noise(0, 0.28f, 400, 1400, 0.6f).Strike(0.26f, D5, 0.5f, 0.04f, 0.3f).Finish(n, 0.1f); }},
        {GameSounds::SWITCH, [](const char* n) { return EffectSynth(0.12f).Strike(0, C6, 0.7f, 0.02f, 0.5f, 2.5f).Strike(0.03f, G5, 0.5f, 0.02f, 0.5f, 2.5f).Finish(n, 0.12f); }},
        {GameSounds::SWAP, [](const char* n) { return EffectSynth(0.3f).Strike(0, A5, 0.6f, 0.06f).Strike(0.08f, E5, 0.6f, 0.08f).Finish(n, 0.11f); }},
        {GameSounds::GOAL, [](const char* n) { return EffectSynth(1.0f).Strike(0, C5, 0.6f, 0.3f).Strike(0.1f, E5, 0.6f, 0.3f).Strike(0.2f, G5, 0.6f, 0.35f).Strike(0.3f, C6, 0.7f, 0.45f).Finish(n, 0.15f); }},
        // The screens.
        {GameSounds::MEDAL_LOST, [](const char* n) { return EffectSynth(0.5f).Strike(0, A4, 0.6f, 0.12f).Strike(0.14f, E4, 0.6f, 0.2f).Finish(n, 0.12f); }},
        {GameSounds::RESULTS, [](const char* n) { return EffectSynth(1.2f).Strike(0, G4, 0.5f, 0.4f).Strike(0, C5, 0.5f, 0.4f).Strike(0.15f, E5, 0.5f, 0.45f).Strike(0.3f, A5, 0.5f, 0.5f).Strike(0.3f, C6, 0.4f, 0.5f).Finish(n, 0.14f); }},
        {GameSounds::UI_MOVE, [](const char* n) { return EffectSynth(0.08f).Strike(0, E6, 0.5f, 0.015f, 0.1f).Finish(n, 0.08f); }},
        {GameSounds::UI_PRESS, [](const char* n) { return EffectSynth(0.16f).Strike(0, G5, 0.6f, 0.03f, 0.2f).Strike(0.04f, C6, 0.6f, 0.04f, 0.2f).Finish(n, 0.11f); }},
        {GameSounds::UI_BACK, [](const char* n) { return EffectSynth(0.16f).Strike(0, C6, 0.6f, 0.03f, 0.2f).Strike(0.04f, G5, 0.6f, 0.04f, 0.2f).Finish(n, 0.11f); }},
        {GameSounds::TRANSITION_COVER, [](const char* n) { return EffectSynth(0.5f).Noise(0, 0.45f, 300, 3500, 0.9f).Finish(n, 0.1f); }},
        {GameSounds::TRANSITION_UNCOVER, [](const char* n) { return EffectSynth(0.5f).Noise(0, 0.45f, 3500, 300, 0.9f).Finish(n, 0.1f); }},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& GameSounds::Names() {
    // The lambda is called on the spot, so the list is built once, on the first call, and later
    // calls return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : Recipes()) out.emplace_back(name);
        return out;
    }();
    return names;
}

bool GameSounds::VariesInPitch(std::string_view name) {
    // The views compare by text, not by pointer, so a name held in any string matches. A name that
    // is not listed, known or unknown, gives false.
    static const std::vector<std::string_view> varied = {STEP, JUMP, BONK, LAND, PUSH, CRUMBLE, PICKABLE, SWITCH};
    return std::find(varied.begin(), varied.end(), name) != varied.end();
}

// The std::less<> comparator lets SoundManager::PlayEffect look up a string_view without first
// building a std::string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> GameSounds::Build() {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    // Each call synthesises the whole set again. Names should stay unique: a second row with the
    // same name would replace the first clip here, yet Names would list it twice.
    for (const auto& [name, recipe] : Recipes()) clips[name] = recipe(name);
    return clips;
}

}  // namespace pobbin
