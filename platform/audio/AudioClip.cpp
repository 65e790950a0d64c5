/*
 * Builds audio clips from float samples, WAV data or Ogg Vorbis data; rejected input is logged and
 * gives null. The Load methods read a file, pass its bytes to the matching Parse method and then
 * name the clip after the file stem. WAV samples are converted to floats at once and go through
 * FromSamples, which checks them again. Ogg data stays compressed in the clip, and a decoder is
 * opened just to learn its channels, rate and length.
 */
#include "platform/audio/AudioClip.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "platform/audio/AudioStreamDecoder.hpp"

namespace pobbin {

namespace {

constexpr int MAX_RATE = 384000;
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Little-endian, whatever the machine's own byte order. The bytes go through unsigned char because
// a signed char of 0x80 or more would fill the upper bits with ones. The caller must make sure
// that both bytes exist.
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t U32(std::string_view b, std::size_t at) {
    // The low half comes first: bytes 44 AC 00 00 give 0x0000AC44, which is 44100.
    return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// The fields of a WAV format chunk that the parser needs; blockAlign is the bytes in one frame,
// bits the size of one sample.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Returns null so that a parser can log and leave in one statement.
std::shared_ptr<AudioClip> Reject(std::string_view fileName, const std::string& fault) {
    Log::Error("audio", "sound file '" + std::string(fileName) + "' is not usable: " + fault);
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio", "clip '" + name + "' has " + std::to_string(channels) + " channels; only 1 or 2 are supported");
        return nullptr;
    }
    if (frequency <= 0 || frequency > MAX_RATE) {
        Log::Error("audio", "clip '" + name + "' has a sample rate of " + std::to_string(frequency));
        return nullptr;
    }
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("audio", "clip '" + name + "' does not hold a whole number of frames");
        return nullptr;
    }
    // A NaN or infinity would spread through every sum it enters, so such samples become silence.
    for (float& v : interleaved)
        if (!std::isfinite(v)) v = 0;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // A frame is one sample per channel: 6 floats in stereo make 3 frames.
    clip->frames_ = static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels));
    clip->data_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    std::optional<std::string> bytes = Storage::ReadAll(path);
    if (!bytes) {
        Log::Error("audio", "sound file '" + path.string() + "' cannot be read");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = ParseWav(*bytes, path.string());
    // Parsing ran under the full path so that its log lines show it; the finished clip carries the
    // stem alone.
    if (clip) clip->name = path.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::string_view b, std::string_view fileName) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return Reject(fileName, "it does not start with a RIFF/WAVE header");
    std::optional<Format> fmt;
    std::optional<std::string_view> data;
    std::size_t at = 12;
    // Chunks may come in any order and unknown ones are stepped over. A tail shorter than a chunk
    // header ends the walk.
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        // 64 bits wide so that body + size cannot wrap round in the check below, even where size_t
        // has 32 bits.
        std::uint64_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        if (body + size > b.size()) return Reject(fileName, "the '" + std::string(id) + "' chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return Reject(fileName, "the format chunk is too short");
            Format f;
            f.tag = U16(b, body);
            f.channels = U16(b, body + 2);
            // Capped one above the limit: a huge rate still fails the range check later, but
            // cannot turn negative in the cast to int.
            f.rate = static_cast<int>(std::min<std::uint32_t>(U32(b, body + 4), MAX_RATE + 1));
            f.blockAlign = U16(b, body + 12);
            f.bits = U16(b, body + 14);
            if (f.tag == FORMAT_EXTENSIBLE) {
                if (size < 40) return Reject(fileName, "the extended format chunk is too short");
                f.tag = U16(b, body + 24);  // first field of the sub-format identifier
            }
            fmt = f;
        } else if (id == "data") {
            data = b.substr(body, static_cast<std::size_t>(size));
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26.
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!fmt) return Reject(fileName, "it has no format chunk");
    if (!data) return Reject(fileName, "it has no data chunk");
    const Format& f = *fmt;
    bool pcm16 = f.tag == FORMAT_PCM && f.bits == 16;
    bool float32 = f.tag == FORMAT_FLOAT && f.bits == 32;
    if (!pcm16 && !float32)
        return Reject(fileName, "sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
                                    " bits is not supported (16-bit PCM or 32-bit float only)");
    if (f.channels != 1 && f.channels != 2)
        return Reject(fileName, std::to_string(f.channels) + " channels; only mono and stereo are supported");
    if (f.rate <= 0 || f.rate > MAX_RATE) return Reject(fileName, "the sample rate is out of range");
    int bytesPerSample = f.bits / 8;
    // 16-bit stereo must give 4. As channels and bits are already checked, this also rules out a
    // zero divisor below.
    if (f.blockAlign != f.channels * bytesPerSample) return Reject(fileName, "the block size does not match the format");
    std::size_t frames = data->size() / static_cast<std::size_t>(f.blockAlign);
    if (data->size() % static_cast<std::size_t>(f.blockAlign) != 0)
        Log::Warning("audio", "sound file '" + std::string(fileName) + "' ends in a partial frame; it is left out");
    std::vector<float> samples(frames * static_cast<std::size_t>(f.channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::size_t off = i * static_cast<std::size_t>(bytesPerSample);
        if (pcm16) {
            // Maps the 16-bit range to -1 up to just below 1: -32768 gives -1 and 16384 gives 0.5.
            samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(*data, off))) / 32768.0f;
        } else {
            std::uint32_t bits = U32(*data, off);
            float v;
            // Copying the bytes takes the bit pattern over as a float without breaking the
            // aliasing rules.
            std::memcpy(&v, &bits, sizeof v);
            samples[i] = v;
        }
    }
    return FromSamples(std::string(fileName), std::move(samples), f.channels, f.rate);
}

std::shared_ptr<AudioClip> AudioClip::LoadOgg(const std::filesystem::path& path) {
    Storage::FileRead read = Storage::Read(path);
    if (!read.bytes) {
        Log::Error("audio", "sound file '" + path.string() + "' cannot be read: " + read.reason);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = ParseOgg(std::move(*read.bytes), path.string());
    if (clip) clip->name = path.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ParseOgg(std::string bytes, std::string_view fileName) {
    // Shared ownership lets the decoder and the clip use the same bytes without a second copy.
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    // Opening a decoder checks the headers and finds the length; this one is only asked and dropped.
    std::unique_ptr<AudioStreamDecoder> probe = AudioStreamDecoder::Open(shared);
    if (!probe) return Reject(fileName, "it is not an Ogg Vorbis stream of one or two channels");
    if (probe->frequency() > MAX_RATE) return Reject(fileName, "the sample rate is out of range");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::string(fileName);
    clip->channels_ = probe->channels();
    clip->frequency_ = probe->frequency();
    clip->frames_ = probe->frames();
    // The clip keeps the compressed bytes and data_ is not filled here, unlike in FromSamples.
    clip->compressed_ = std::move(shared);
    return clip;
}

}  // namespace pobbin
