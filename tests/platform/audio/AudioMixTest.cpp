/*
 * Acts as the sound card: clips of known level are played through sources, and the mixed samples
 * are compared with the loudness, length and position that the settings call for. In most tests
 * AudioScene marks a device as attached, Pull publishes the current state and mixes one block, and
 * the test reads the interleaved stereo result. One test leaves the mixing to the engine, and the
 * last one mixes on a second thread while the main thread steps the engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "backends/headless/Harness.hpp"
#include "platform/SceneObject.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

using namespace pobbin;

namespace {

constexpr int RATE = 48000;

// With every sample at the same level, an output sample equals that level times the gains in
// force, whatever the playback position. The count of frames is per channel, so the buffer holds
// frames times channels values.
std::shared_ptr<AudioClip> Constant(float level, int frames, int rate = RATE, int channels = 1) {
    return AudioClip::FromSamples("dc", std::vector<float>(static_cast<std::size_t>(frames * channels), level), channels, rate);
}

// A scene with a device-driven mixer: the test pulls the blocks.
struct AudioScene {
    // Must stay declared before mixer: members are initialised in order, and the reference is
    // taken from this harness's engine.
    Harness h;
    AudioSystem& mixer;
    AudioScene() : mixer(*h.engine().GetSystem<AudioSystem>()) { mixer.SetDeviceAttached(true); }

    // Without a group the source plays unrouted. The test borrows the returned pointer and never
    // deletes it.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, std::shared_ptr<AudioMixerGroup> group = nullptr) {
        SceneObject* o = SceneObject::Create("source");
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        s->outputAudioMixerGroup = std::move(group);
        return s;
    }
    std::vector<float> Pull(int frames) {
        // Publishing first lets the block reflect whatever the test changed since the last pull.
        mixer.Publish();
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(out.data(), frames, RATE);
        return out;
    }
    // Frames with sound, pulled block by block until a block is silent.
    int SoundingFrames(int block = 480) {
        int total = 0;
        // The cap turns a source that never ends into a result of -1 instead of a hang.
        for (int guard = 0; guard < 10000; ++guard) {
            std::vector<float> out = Pull(block);
            int n = 0;
            // Only the left channel is counted, and an exact zero counts as silence, so the clip
            // must hold no zero samples.
            for (int f = 0; f < block; ++f) n += out[static_cast<std::size_t>(2 * f)] != 0;
            total += n;
            // A clip of 48000 frames fills 100 blocks of 480 exactly, and the 101st, silent one
            // ends the count.
            if (n == 0) return total;
        }
        return -1;
    }
};

TEST(AudioMixTest, SourceAtMinusSixDecibelsMixesAtHalfAmplitude) {
    AudioScene s;
    auto mixer = AudioMixer::CreateStandard();
    ASSERT_TRUE(mixer->SetFloat("Volume", -6));
    AudioSource* src = s.Source(Constant(0.8f, RATE), mixer->FindGroup("Effects"));
    src->Play();
    std::vector<float> out = s.Pull(256);
    // A gain of -6 dB is 10^(-6/20), about 0.501187, so 0.8 comes out near 0.401.
    EXPECT_NEAR(out[0], 0.8f * 0.501187f, 1e-4f);
    EXPECT_NEAR(out[511], 0.8f * 0.501187f, 1e-4f);  // right channel of a mono clip

    src->SetVolume(0.5f);  // a level change glides over one block, then holds
    s.Pull(256);
    out = s.Pull(256);
    EXPECT_NEAR(out[0], 0.8f * 0.501187f * 0.5f, 1e-4f);
}

TEST(AudioMixTest, PitchAndSampleRateSetHowLongAClipLasts) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedFrames;
    };
    // The expected length is RATE divided by the pitch, because the clip holds clipRate frames and
    // so lasts one second at pitch 1.
    const Case cases[] = {
        {1, RATE, RATE},
        {2, RATE, RATE / 2},       // twice as fast: ends in half the time
        {0.5f, RATE, RATE * 2},
        {1, RATE / 2, RATE},       // a half-rate clip of 24000 frames still lasts one second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
        AudioScene s;
        AudioSource* src = s.Source(Constant(0.25f, c.clipRate, c.clipRate));
        src->SetPitch(c.pitch);
        src->Play();
        EXPECT_NEAR(s.SoundingFrames(), c.expectedFrames, 2);
        // The end is reached inside the mix; isPlaying is read after an engine step has followed
        // it.
        s.h.Step();
        EXPECT_FALSE(src->isPlaying());
    }
}

TEST(AudioMixTest, HeadlessEngineKeepsPlaybackInRealTime) {
    Harness h;  // no device: the engine mixes each frame itself
    auto* src = SceneObject::Create("s")->AddComponent<AudioSource>();
    src->SetClip(Constant(0.1f, RATE));
    src->SetPitch(2);
    src->Play();
    // At pitch 2, 0.4 s of game time plays 0.8 s of the one-second clip. The further 0.15 s would
    // bring it to 1.1 s, past the end.
    h.StepSeconds(0.4f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.8f, 0.05f);
    h.StepSeconds(0.15f);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioMixTest, LoopingSourceWrapsAndKeepsPlaying) {
    AudioScene s;
    // Sample i holds i / 100, so each output value tells which clip frame was played.
    std::vector<float> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[static_cast<std::size_t>(i)] = static_cast<float>(i) / 100.0f;
    AudioSource* src = s.Source(AudioClip::FromSamples("ramp", ramp, 1, RATE));
    src->loop = true;
    src->Play();
    std::vector<float> out = s.Pull(350);
    EXPECT_NEAR(out[2 * 99], 0.99f, 1e-5f);
    EXPECT_NEAR(out[2 * 100], 0.0f, 1e-5f);  // back at the start
    // Frame 349 is in the fourth round: 349 - 300 = 49, hence 0.49.
    EXPECT_NEAR(out[2 * 349], 0.49f, 1e-5f);
    s.h.Step();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    out = s.Pull(16);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(AudioMixTest, MusicParameterAttenuatesMusicOnly) {
    AudioScene s;
    auto mixer = AudioMixer::CreateStandard();
    AudioSource* music = s.Source(Constant(0.3f, RATE), mixer->FindGroup("Music"));
    AudioSource* effect = s.Source(Constant(0.2f, RATE), mixer->FindGroup("Effects"));
    music->Play();
    effect->Play();
    // Sources add up: 0.3 + 0.2 = 0.5.
    EXPECT_NEAR(s.Pull(64)[0], 0.5f, 1e-5f);
    ASSERT_TRUE(mixer->SetFloat("BGM", -80));
    s.Pull(64);  // the level glides down over one block
    // Plain conversion of -80 dB gives a gain of 0.0001 and would leave 0.00003 of the music, more
    // than the tolerance allows, so this level has to mean full silence.
    EXPECT_NEAR(s.Pull(64)[0], 0.2f, 1e-5f);
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("BGM", db));
    EXPECT_EQ(db, -80);
    ASSERT_TRUE(mixer->SetFloat("Volume", -80));  // the master silences everything below it
    s.Pull(64);
    EXPECT_EQ(s.Pull(64)[0], 0.0f);
    // An unknown parameter name and a NaN level are both refused through the return value.
    EXPECT_FALSE(mixer->SetFloat("Treble", 0));
    EXPECT_FALSE(mixer->SetFloat("BGM", std::nanf("")));
}

TEST(AudioMixTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioScene s;
    AudioSource* music = s.Source(Constant(0.3f, RATE));
    AudioSource* effect = s.Source(Constant(0.2f, RATE));
    music->ignoreListenerPause = true;
    music->Play();
    effect->Play();
    s.Pull(1000);
    // This flag is static and outlives the scene, so it has to be put back to false before the
    // test ends.
    AudioListener::pause = true;
    s.Pull(64);
    EXPECT_NEAR(s.Pull(64)[0], 0.3f, 1e-5f);
    AudioListener::pause = false;
    s.Pull(64);
    s.h.Step();
    EXPECT_TRUE(effect->isPlaying());
    // 1000 frames before the pause and 64 after it make 1064; the two blocks pulled while paused
    // do not advance the position.
    EXPECT_NEAR(effect->time(), 1064.0f / RATE, 1e-4f);  // held in place while paused
}

TEST(AudioMixTest, MisuseLogsAndCarriesOn) {
    AudioScene s;
    AudioSource* none = s.Source(nullptr);
    none->Play();
    EXPECT_FALSE(none->isPlaying());
    AudioSource* off = s.Source(Constant(0.1f, 100));
    off->SetEnabled(false);
    off->Play();
    EXPECT_FALSE(off->isPlaying());
    // Three samples cannot be split into whole stereo frames, and a clip of three channels is
    // refused as well.
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.1f, 0.2f, 0.3f}, 2, RATE), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.1f}, 3, RATE), nullptr);
    auto cleaned = AudioClip::FromSamples("nan", {std::nanf(""), 0.5f}, 1, RATE);
    ASSERT_TRUE(cleaned);
    // The NaN sample is replaced by zero and the clip is still accepted.
    EXPECT_EQ(cleaned->Sample(0, 0), 0.0f);
    s.mixer.Mix(nullptr, 10, RATE);  // nothing to write into: nothing happens
}

// The game thread starts and stops sounds every frame while another thread pulls blocks.
TEST(AudioMixTest, AudioThreadMixesWhileTheGameChangesSources) {
    AudioScene s;
    auto clip = Constant(0.01f, 2000);
    std::vector<AudioSource*> sources;
    // Eight sources at 0.01 add up to at most about 0.08, so a value outside -1 to 1 can only come
    // from a broken mix.
    for (int i = 0; i < 8; ++i) sources.push_back(s.Source(clip));
    std::atomic<bool> run{true};
    std::atomic<int> blocks{0};
    std::atomic<bool> outOfRange{false};
    std::thread audio([&] {
        std::vector<float> out(512);
        while (run.load()) {
            s.mixer.Mix(out.data(), 256, RATE);
            // The negated range check also catches NaN, for which both comparisons are false.
            for (float v : out)
                if (!(v >= -1.0f && v <= 1.0f)) outOfRange = true;
            ++blocks;
        }
    });
    for (int frame = 0; frame < 300; ++frame) {
        // 8 and 3 share no factor, so within 24 frames every source gets both Play and Stop calls.
        AudioSource* src = sources[static_cast<std::size_t>(frame % 8)];
        if (frame % 3 == 0) src->Stop(); else src->Play();
        s.h.Step();
    }
    while (blocks.load() < 10) std::this_thread::yield();
    run = false;
    // The thread uses the scene and the atomics by reference, so it must end before they go out of
    // scope.
    audio.join();
    EXPECT_FALSE(outOfRange.load());
    EXPECT_GE(blocks.load(), 10);
}

}  // namespace
