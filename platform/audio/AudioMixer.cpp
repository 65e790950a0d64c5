/*
 * Keeps the tree of volume groups that scales sounds before they reach the output. Settings come
 * in as decibels, either on a group or through a named parameter that forwards to one, and are
 * turned into linear gain when EffectiveGain is asked. The master group is made by the constructor
 * and stays first in the list, which is what master() relies on.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"

namespace pobbin {

void AudioMixerGroup::SetVolumeDb(float db) {
    if (!std::isfinite(db)) {
        Log::Warning("audio", "mixer group '" + name_ + "' was given a level that is not a number; ignored");
        return;
    }
    volumeDb_ = std::clamp(db, AudioMixer::SILENCE_DB, AudioMixer::MAX_DB);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    // Decibels add along the chain, so the linear gains multiply: a group at -20 dB under a master
    // at -20 dB gives 0.1 * 0.1 = 0.01. One silent ancestor makes the whole product 0.
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= AudioMixer::DecibelsToGain(g->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer() { groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr)); }

std::shared_ptr<AudioMixer> AudioMixer::CreateStandard() {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->exposed_.push_back({MASTER_VOLUME, mixer->master()});
    mixer->AddGroup("Music", nullptr, MUSIC_VOLUME);
    mixer->AddGroup("Effects");
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                                      std::string exposedParameter) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    groups_.push_back(group);
    if (!exposedParameter.empty()) {
        // The first owner of a parameter name keeps it. The new group still exists and is
        // returned, only without a parameter.
        bool taken = std::any_of(exposed_.begin(), exposed_.end(), [&](const Exposed& e) { return e.name == exposedParameter; });
        if (taken)
            Log::Warning("audio", "mixer parameter '" + exposedParameter + "' already exists; '" + group->name() +
                                      "' is not exposed under it");
        else
            exposed_.push_back({std::move(exposedParameter), group});
    }
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    for (Exposed& e : exposed_) {
        if (e.name != parameter) continue;
        // Checked here as well because SetVolumeDb drops such a value without telling its caller.
        // A finite value out of range is clamped and still counts as success.
        if (!std::isfinite(db)) {
            Log::Warning("audio", "mixer parameter '" + e.name + "' was given a value that is not a number; ignored");
            return false;
        }
        e.group->SetVolumeDb(db);
        return true;
    }
    Log::Warning("audio", "mixer has no parameter named '" + std::string(parameter) + "'");
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    for (const Exposed& e : exposed_) {
        if (e.name != parameter) continue;
        db = e.group->volumeDb();
        return true;
    }
    return false;
}

float AudioMixer::DecibelsToGain(float db) {
    // The negated comparison also sends NaN to 0. Above the floor, 20 dB is a factor of 10 and -20
    // dB is 0.1.
    if (!(db > SILENCE_DB)) return 0;  // -80 dB and below is silence, not a faint hiss
    return std::pow(10.0f, std::min(db, MAX_DB) / 20.0f);
}

}  // namespace pobbin
