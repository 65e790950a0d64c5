#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.hpp"

namespace pobbin {

// A bus of the mixer. Its attenuation (decibels) applies to every source routed to it and to its
// child groups.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    const AudioMixerGroup* parent() const { return parent_.get(); }
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);  // clamped to -80..20; -80 is silence
    // The linear gain of this group and all its parents.
    float EffectiveGain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;
};

// Groups and the named parameters exposed on them, in decibels (0 full level, -80 silence).
class AudioMixer : public Asset {
public:
    static constexpr float SILENCE_DB = -80;
    static constexpr float MAX_DB = 20;
    static constexpr const char* MASTER_VOLUME = "Volume";
    static constexpr const char* MUSIC_VOLUME = "BGM";

    AudioMixer();  // with a "Master" group

    // The game's mixer: "Master" (parameter "Volume") with "Music" (parameter "BGM") and "Effects".
    static std::shared_ptr<AudioMixer> CreateStandard();

    std::shared_ptr<AudioMixerGroup> master() const { return groups_.front(); }
    // A new group under parent (the master when null); exposedParameter names its volume.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr,
                                              std::string exposedParameter = "");
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // False (with a log line) for an unknown parameter or a non-finite value.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;

    static float DecibelsToGain(float db);

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace pobbin
