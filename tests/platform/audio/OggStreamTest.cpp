/*
 * Checks clips that stay compressed in memory and are decoded as they play. The same Ogg bytes go
 * two ways: DecodeAll turns them into samples in one call, while Play feeds the parsed clip
 * through a source and the mixer block by block. Comparing the two shows whether streaming loses,
 * shifts or repeats samples. Further tests cover looping and input that is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

// Only the declarations: the decoder is part of the engine.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

using namespace pobbin;

namespace {

// A 0.6 s stereo tone at 44.1 kHz, made with sox.
const char* const TONE = POBBIN_FIXTURES_DIR "/audio/tone.ogg";

// The whole stream decoded at once, as reference.
std::vector<float> DecodeAll(const std::string& bytes, int& channels) {
    int rate = 0;
    short* pcm = nullptr;
    // A failed decode returns a negative count, so the loop below does not run and the result is
    // empty. On success the library allocates the buffer, and the caller must free it.
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &channels, &rate, &pcm);
    std::vector<float> out;
    // Dividing by 32768 maps the 16-bit range to -1 up to just below 1.
    for (int i = 0; i < frames * channels; ++i) out.push_back(static_cast<float>(pcm[i]) / 32768.0f);
    std::free(pcm);
    return out;
}

struct Played {
    std::vector<float> stereo;
};

// Plays the clip through the mixer at its own rate, in blocks that do not divide the decoder's
// window, and returns the interleaved mix.
Played Play(std::shared_ptr<AudioClip> clip, bool loop, int frames) {
    // The engine lives only for this call, so the samples are returned in a vector of their own.
    Harness h;
    auto& mixer = *h.engine().GetSystem<AudioSystem>();
    mixer.SetDeviceAttached(true);
    auto* source = SceneObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->loop = loop;
    source->Play();
    // One publish is enough, as nothing about the source changes between the blocks.
    mixer.Publish();
    Played p;
    p.stereo.resize(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += 733) {
        // The last block is cut to fit: 1500 frames are mixed as 733, 733 and 34.
        int n = std::min(733, frames - at);
        // Mixing at the clip's own frequency avoids resampling, so output frame i can be compared
        // with decoded frame i.
        mixer.Mix(p.stereo.data() + static_cast<std::ptrdiff_t>(at) * 2, n, clip->frequency());
    }
    return p;
}

TEST(OggStreamTest, ACompressedClipPlaysTheSamplesItDecodesTo) {
    std::string bytes = Storage::ReadAll(TONE).value();
    auto clip = AudioClip::ParseOgg(bytes, "tone.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->compressed());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_NEAR(clip->length(), 0.6f, 0.01f);
    int channels = 0;
    std::vector<float> reference = DecodeAll(bytes, channels);
    ASSERT_EQ(channels, 2);
    const int frames = clip->samples();
    // The 500 extra frames show that the stream ends in silence.
    Played p = Play(clip, false, frames + 500);
    double worst = 0;
    for (int i = 0; i < frames * 2; ++i) worst = std::max(worst, std::fabs(double(p.stereo[i]) - reference[i]));
    // The limit of 0.001 is about 33 steps of a 16-bit sample.
    EXPECT_LT(worst, 1e-3) << "the streamed mix strays from the decoded stream";
    for (int i = frames * 2; i < (frames + 500) * 2; ++i) ASSERT_EQ(p.stereo[i], 0) << "sound after the end";
}

TEST(OggStreamTest, ALoopingCompressedClipComesRoundToItsStart) {
    std::string bytes = Storage::ReadAll(TONE).value();
    auto clip = AudioClip::ParseOgg(bytes, "tone.ogg");
    ASSERT_NE(clip, nullptr);
    const int frames = clip->samples();
    // Two full rounds and 1000 frames are mixed. The loop below compares the left channel of
    // frames 100 to 999 of the second round with the same frames of the first.
    Played p = Play(clip, true, frames * 2 + 1000);
    for (int i = 100; i < 1000; ++i)
        ASSERT_NEAR(p.stereo[static_cast<std::size_t>((frames + i) * 2)], p.stereo[static_cast<std::size_t>(i * 2)], 1e-4)
            << "second round, frame " << i;
}

TEST(OggStreamTest, FilesThatAreNotOggVorbisAreRefused) {
    EXPECT_EQ(AudioClip::ParseOgg("", "empty.ogg"), nullptr);
    EXPECT_EQ(AudioClip::ParseOgg("OggS but nothing more", "short.ogg"), nullptr);
    std::string bytes = Storage::ReadAll(TONE).value();
    // The first 200 bytes come from a good file, so the start is genuine but the stream is
    // incomplete.
    EXPECT_EQ(AudioClip::ParseOgg(bytes.substr(0, 200), "cut.ogg"), nullptr);
    EXPECT_EQ(AudioClip::LoadOgg("/nonexistent/tone.ogg"), nullptr);
    EXPECT_TRUE(Log::Contains("'/nonexistent/tone.ogg' cannot be read: the file is missing"));
}

}  // namespace
