/*
 * Checks the WAV reader against files built in memory. WavSpec describes a file, Wav turns it into
 * bytes, and a test changes one field or so to get a variant or a faulty file. Good files are
 * checked for their decoded samples, while bad ones must give a null clip and a log entry that
 * names the file and the fault. The last test goes through the disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "platform/audio/AudioClip.hpp"

using namespace pobbin;

namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void Put16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}
// The low half goes first as well: 22050, or 0x5622, becomes 22 56 00 00.
void Put32(std::string& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// The defaults describe a valid mono 16-bit PCM file without samples, so a test sets only what it
// is about.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::string samples;  // raw data bytes
    bool withFmt = true;
    bool withData = true;
    int dataSizeExtra = 0;  // claims more data than there is
};

// The body is built first because the RIFF header needs its size, which counts everything after
// the size field.
std::string Wav(const WavSpec& w) {
    std::string body = "WAVE";
    if (w.withFmt) {
        body += "fmt ";
        Put32(body, 16);
        Put16(body, w.format);
        Put16(body, w.channels);
        Put32(body, w.rate);
        // Bytes per second, then bytes per frame: 44100 and 2 for the default spec.
        Put32(body, w.rate * w.channels * w.bits / 8);
        Put16(body, static_cast<std::uint16_t>(w.channels * w.bits / 8));
        Put16(body, w.bits);
    }
    body += "LIST";  // an unrelated chunk of odd size, padded
    // The size says 3 although 4 bytes follow. A reader that ignores the padding would look for
    // the next chunk one byte too early.
    Put32(body, 3);
    body += "abc";
    body += '\0';
    if (w.withData) {
        body += "data";
        // With 8 bytes of samples and an extra of 1000000 the header claims 1000008 bytes.
        Put32(body, static_cast<std::uint32_t>(static_cast<int>(w.samples.size()) + w.dataSizeExtra));
        body += w.samples;
    }
    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

std::string Pcm16(std::initializer_list<std::int16_t> values) {
    std::string b;
    for (std::int16_t v : values) Put16(b, static_cast<std::uint16_t>(v));
    return b;
}

TEST(WavTest, ReadsSixteenBitAndFloatSamples) {
    WavSpec pcm;
    pcm.channels = 2;
    // Four values over two channels make two frames; 16384 / 32768 is 0.5 and -32768 gives -1.
    pcm.samples = Pcm16({16384, -32768, 0, 32767});
    auto clip = AudioClip::ParseWav(Wav(pcm), "stereo.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -1.0f);
    EXPECT_NEAR(clip->length(), 2.0f / 22050, 1e-9f);

    WavSpec fl;
    // Format 3 is IEEE float in the WAV standard.
    fl.format = 3;
    fl.bits = 32;
    float values[3] = {0.25f, -0.75f, std::numeric_limits<float>::infinity()};
    // The length is passed explicitly because the raw float bytes may include zeros, which would
    // end a C string.
    fl.samples.assign(reinterpret_cast<const char*>(values), sizeof values);
    clip = AudioClip::ParseWav(Wav(fl), "float.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -0.75f);
    EXPECT_EQ(clip->Sample(2, 0), 0.0f);  // a non-finite sample is silenced, not passed to the mix
}

TEST(WavTest, MalformedFilesAreRejectedWithTheFileNamed) {
    WavSpec ok;
    ok.samples = Pcm16({1, 2, 3, 4});
    std::string good = Wav(ok);
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    // Each variant starts from a fresh copy of the valid spec, so changes do not pile up.
    auto with = [&](auto change) {
        WavSpec w = ok;
        change(w);
        return Wav(w);
    };
    // Cutting three bytes leaves a data chunk that claims 8 bytes but has 5. The 24-bit and
    // six-channel samples still fill whole frames, so the format itself is the only fault. Twelve
    // bytes are a complete RIFF/WAVE header, which is why that case reports the missing format
    // chunk.
    const Case cases[] = {
        {"empty", "", "RIFF/WAVE header"},
        {"text file", "hello, this is not a sound at all", "RIFF/WAVE header"},
        {"cut inside a chunk", good.substr(0, good.size() - 3), "runs past the end"},
        {"no format", with([](WavSpec& w) { w.withFmt = false; }), "no format chunk"},
        {"no data", with([](WavSpec& w) { w.withData = false; }), "no data chunk"},
        {"data size too large", with([](WavSpec& w) { w.dataSizeExtra = 1000000; }), "runs past the end"},
        {"8-bit", with([](WavSpec& w) { w.bits = 8; }), "not supported"},
        {"24-bit", with([](WavSpec& w) { w.bits = 24; w.samples = std::string(6, '\0'); }), "not supported"},
        {"compressed", with([](WavSpec& w) { w.format = 2; }), "not supported"},
        {"six channels", with([](WavSpec& w) { w.channels = 6; w.samples = std::string(12, '\0'); }), "channels"},
        {"zero rate", with([](WavSpec& w) { w.rate = 0; }), "sample rate"},
        {"header only", good.substr(0, 12), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a message from an earlier one cannot satisfy the checks.
        Log::Clear();
        std::string file = std::string(c.name) + ".wav";
        EXPECT_EQ(AudioClip::ParseWav(c.bytes, file), nullptr);
        EXPECT_TRUE(Log::Contains("'" + file + "'"));
        EXPECT_TRUE(Log::Contains(c.fault));
    }
}

TEST(WavTest, LoadsFromDiskAndReportsMissingFiles) {
    Harness h;
    WavSpec w;
    w.samples = Pcm16({8192, 8192, 8192});
    auto path = h.dataFolder() / "jump.wav";
    ASSERT_TRUE(Storage::WriteAtomic(path, Wav(w)));
    auto clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    // The clip takes its name from the file name without the extension.
    EXPECT_EQ(clip->name, "jump");
    EXPECT_EQ(clip->samples(), 3);

    Log::Clear();
    EXPECT_EQ(AudioClip::LoadWav(h.dataFolder() / "missing.wav"), nullptr);
    EXPECT_TRUE(Log::Contains("missing.wav"));
}

}  // namespace
