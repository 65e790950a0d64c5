/*
 * Checks the effects as plain samples, without a device or a scene: peak, length, loudness and
 * silent edges of the built clips. A second test takes the default effect names from newly made
 * pieces and looks them up in GameSounds::Names, so a misspelt name or one shared by two pieces
 * fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/GameSounds.hpp"
#include "mechanics/DispatchableEventBarrier.hpp"
#include "mechanics/DispatchableEventMover.hpp"
#include "mechanics/DispatchableEventTetris.hpp"
#include "mechanics/EndLevel.hpp"
#include "mechanics/EventBlockBreak.hpp"
#include "mechanics/EventBlockPush.hpp"
#include "mechanics/EventBlockSpin.hpp"
#include "mechanics/EventBlockWarp.hpp"
#include "mechanics/OpenDoor.hpp"
#include "mechanics/PickableItem.hpp"
#include "mechanics/SwapperBlockController.hpp"
#include "mechanics/SwitchButton.hpp"
#include "platform/audio/AudioClip.hpp"

using namespace pobbin;

namespace {

// Loudest 20 ms of a clip, as root mean square.
float Loudness(const AudioClip& clip) {
    const auto& d = clip.data();
    const std::size_t w = static_cast<std::size_t>(clip.frequency() / 50);
    double best = 0;
    // Windows overlap by three quarters: at 48000 Hz w is 960 samples and i advances by 240. The
    // rate must be at least 200 Hz, or w / 4 is zero and the loop stands still. A clip shorter
    // than one window leaves the result at 0.
    for (std::size_t i = 0; i + w <= d.size(); i += w / 4) {
        double sum = 0;
        for (std::size_t k = i; k < i + w; ++k) sum += double(d[k]) * d[k];
        best = std::max(best, sum / double(w));
    }
    return static_cast<float>(std::sqrt(best));
}

TEST(GameSoundsTest, EveryEffectIsShortSoftAndAsLoudAsTheRest) {
    auto clips = GameSounds::Build();
    ASSERT_EQ(clips.size(), GameSounds::Names().size());
    for (const auto& [name, clip] : clips) {
        ASSERT_NE(clip, nullptr) << name;
        float peak = 0;
        for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.5f + 1e-4f) << name << " peaks too high";
        EXPECT_LE(clip->length(), 1.2f) << name;
        // Decibels against full scale: the limits of -24 and -15 below are a root mean square of
        // about 0.063 and 0.178. A result of 0 becomes minus infinity and fails the lower limit.
        float db = 20 * std::log10(Loudness(*clip));
        // Interface ticks sit a little lower on purpose; nothing stands out by more than a few dB.
        EXPECT_GT(db, -24) << name;
        EXPECT_LT(db, -15) << name;
        // Starts and ends on silence: no click when it begins or stops.
        EXPECT_LT(std::fabs(clip->data().front()), 1e-3f) << name;
        EXPECT_LT(std::fabs(clip->data().back()), 1e-3f) << name;
    }
}

TEST(GameSoundsTest, EveryPieceNamesAnEffectThatExists) {
    const auto& names = GameSounds::Names();
    auto known = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    // The names are copied into strings, since the pieces are temporaries that are gone once the
    // array is built.
    const std::pair<const char*, std::string> pieces[] = {
        {"push", EventBlockPush().pushSFX},       {"spin", EventBlockSpin().spinSFX},
        {"warp", EventBlockWarp().warpSFX},       {"crumble", EventBlockBreak().shatterSFX},
        {"mover", DispatchableEventMover().actionSFX}, {"barrier", DispatchableEventBarrier().actionSFX},
        {"turner", DispatchableEventTetris().actionSFX}, {"switch", SwitchButton().clickSFX},
        {"swap", SwapperBlockController().swapSFX}, {"door", OpenDoor().openSFX},
        {"pickable", PickableItem().pickSFX},    {"goal", EndLevel().goalSFX},
    };
    for (const auto& [piece, sound] : pieces) EXPECT_TRUE(known(sound)) << piece << " names '" << sound << "'";
    // And no two pieces sound alike.
    std::vector<std::string> sounds;
    for (const auto& p : pieces) sounds.push_back(p.second);
    std::sort(sounds.begin(), sounds.end());
    // unique drops neighbouring repeats and returns the old end when it finds none, hence the
    // sort.
    EXPECT_EQ(std::unique(sounds.begin(), sounds.end()), sounds.end());
}

}  // namespace
