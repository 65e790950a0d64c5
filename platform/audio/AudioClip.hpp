#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.hpp"

namespace pobbin {

// Sound data: interleaved float samples (-1..1), one or two channels. A clip never changes after it
// is made, so the audio thread reads it without locks; share it through shared_ptr.
class AudioClip : public Asset {
public:
    // Null (with a log line) for a channel count other than 1 or 2, a rate outside 1..384000, or a
    // sample count that is not a whole number of frames. Non-finite samples become 0.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency);
    // PCM 16-bit or 32-bit float WAV files, mono or stereo. Null for a malformed or unsupported file,
    // with a log line that names the file and the fault.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> ParseWav(std::string_view bytes, std::string_view fileName);
    // Ogg Vorbis, mono or stereo, kept compressed and decoded while it plays (songs). Null for a
    // file that cannot be read or decoded, with a log line that names the file.
    static std::shared_ptr<AudioClip> LoadOgg(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> ParseOgg(std::string bytes, std::string_view fileName);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return frames_; }  // per channel
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0; }
    // Decoded samples; empty for a compressed clip, which a voice reads through its own decoder.
    const std::vector<float>& data() const { return data_; }
    bool compressed() const { return compressed_ != nullptr; }
    const std::shared_ptr<const std::string>& compressedBytes() const { return compressed_; }
    float Sample(int frame, int channel) const { return data_[static_cast<std::size_t>(frame * channels_ + channel)]; }

private:
    AudioClip() = default;
    std::vector<float> data_;
    std::shared_ptr<const std::string> compressed_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
};

}  // namespace pobbin
