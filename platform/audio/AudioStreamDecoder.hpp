#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace pobbin {

// Reads an Ogg Vorbis stream held in memory frame by frame, for a voice that plays it. One decoder
// belongs to one start of a voice: the main thread opens it (all allocation happens there) and from
// then on only the audio thread reads it. Frames are asked for in rising order; asking for an
// earlier frame (a loop going round) starts the stream again.
class AudioStreamDecoder {
public:
    ~AudioStreamDecoder();
    AudioStreamDecoder(const AudioStreamDecoder&) = delete;
    AudioStreamDecoder& operator=(const AudioStreamDecoder&) = delete;

    // Null when the bytes are not an Ogg Vorbis stream of one or two channels.
    static std::unique_ptr<AudioStreamDecoder> Open(std::shared_ptr<const std::string> bytes);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int frames() const { return frames_; }

    // The sample of one channel at a frame; 0 past the end of the stream.
    float Sample(std::int64_t frame, int channel);

private:
    AudioStreamDecoder() = default;
    void Restart();
    bool Advance();

    std::shared_ptr<const std::string> bytes_;
    stb_vorbis* vorbis_ = nullptr;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    // A window of decoded frames [start_, start_ + count_); the last frame of a window is kept as the
    // first of the next, so interpolation always finds both neighbours.
    std::vector<float> window_;
    std::int64_t start_ = 0;
    int count_ = 0;
    bool ended_ = false;
};

}  // namespace pobbin
