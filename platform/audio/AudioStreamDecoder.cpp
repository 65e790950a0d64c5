/*
 * Decodes a compressed song a window at a time, so a voice can read single frames without the
 * whole song being unpacked. Sample serves frames from the window, calls Advance to move it
 * forward and Restart when an earlier frame is wanted.
 */
#include "platform/audio/AudioStreamDecoder.hpp"

#include <algorithm>

// The decoder's implementation lives in this one file.
#include <stb/stb_vorbis.h>

namespace pobbin {

namespace {
constexpr int WINDOW_FRAMES = 2048;
}

AudioStreamDecoder::~AudioStreamDecoder() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

std::unique_ptr<AudioStreamDecoder> AudioStreamDecoder::Open(std::shared_ptr<const std::string> bytes) {
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                           static_cast<int>(bytes->size()), &error, nullptr);
    if (!v) return nullptr;
    std::unique_ptr<AudioStreamDecoder> d(new AudioStreamDecoder());
    d->vorbis_ = v;
    // The Vorbis decoder reads straight from this memory without copying it, so the bytes must
    // live as long as the decoder does.
    d->bytes_ = std::move(bytes);
    stb_vorbis_info info = stb_vorbis_get_info(v);
    d->channels_ = info.channels;
    d->frequency_ = static_cast<int>(info.sample_rate);
    d->frames_ = static_cast<int>(std::min<unsigned>(stb_vorbis_stream_length_in_samples(v), INT32_MAX));
    // Returning null here also closes the stream, through the destructor of d.
    if ((d->channels_ != 1 && d->channels_ != 2) || d->frequency_ <= 0) return nullptr;
    d->window_.assign(static_cast<std::size_t>(WINDOW_FRAMES * d->channels_), 0.0f);
    return d;
}

void AudioStreamDecoder::Restart() {
    stb_vorbis_seek_start(vorbis_);
    start_ = 0;
    count_ = 0;
    ended_ = false;
}

// Moves the window on by one decoded chunk; false at the end of the stream.
bool AudioStreamDecoder::Advance() {
    if (ended_) return false;
    // A stereo voice reads both neighbours of the left channel before the right one, so it comes
    // back to the earlier frame after the window has moved. Keeping that frame avoids a restart. A
    // full window over 0..2047 is followed by one over 2047..4094.
    int keep = count_ > 0 ? 1 : 0;
    if (keep) std::copy_n(window_.begin() + (count_ - 1) * channels_, channels_, window_.begin());
    start_ += count_ - keep;
    float* into = window_.data() + keep * channels_;
    int room = WINDOW_FRAMES - keep;
    int got = stb_vorbis_get_samples_float_interleaved(vorbis_, channels_, into, room * channels_);
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    count_ = keep + got;
    return true;
}

float AudioStreamDecoder::Sample(std::int64_t frame, int channel) {
    if (frame < 0) return 0;
    if (frame < start_) Restart();
    while (frame >= start_ + count_)
        if (!Advance()) return 0;
    // A channel beyond the last reads the last one, so a mono stream answers for either side.
    return window_[static_cast<std::size_t>((frame - start_) * channels_ + std::min(channel, channels_ - 1))];
}

}  // namespace pobbin
