/*
 * Feeds one pacer stretches of simulated play and checks the frame interval it picks from key
 * input and the share of the screen that changes. Play asks for an interval and reports a frame of
 * that length, so no real time passes. The stretches share the pacer's state, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "backends/sdl/IdlePacer.hpp"

using namespace pobbin;

namespace {

constexpr double NORMAL = 1.0 / 60;

// Runs frames of the given kind for the given seconds at the pacer's own rhythm.
void Play(IdlePacer& pacer, double seconds, bool input, float changedShare) {
    // The step is asked for again on each pass, so once the pacer slows down the same seconds take
    // fewer frames.
    for (double t = 0; t < seconds;) {
        const double step = pacer.Interval(NORMAL);
        pacer.Frame(input, changedShare, step);
        t += step;
    }
}

TEST(IdlePacerTest, SlowsDownOnlyWhenNobodyPlaysAndLittleMoves) {
    IdlePacer pacer;
    Play(pacer, 5, true, 0);
    EXPECT_EQ(pacer.Interval(NORMAL), NORMAL) << "a player at the keys gets every frame";

    Play(pacer, IdlePacer::QUIET_SECONDS * 0.8, false, 0.02f);
    EXPECT_EQ(pacer.Interval(NORMAL), NORMAL) << "not yet quiet for long";
    Play(pacer, IdlePacer::QUIET_SECONDS, false, 0.02f);
    EXPECT_EQ(pacer.Interval(NORMAL), IdlePacer::AMBIENT_INTERVAL) << "small idle motion";
    Play(pacer, 1, false, 0.6f);
    EXPECT_EQ(pacer.Interval(NORMAL), NORMAL) << "much of the screen moves: full rate at once";
    Play(pacer, IdlePacer::STILL_SECONDS * 2, false, 0);
    EXPECT_EQ(pacer.Interval(NORMAL), IdlePacer::STILL_INTERVAL) << "a still screen";

    pacer.Frame(true, 0, IdlePacer::STILL_INTERVAL);
    EXPECT_EQ(pacer.Interval(NORMAL), NORMAL) << "one key press restores the full rate";
    EXPECT_EQ(IdlePacer().Interval(1.0 / 5), 1.0 / 5) << "never faster than asked";
}

}  // namespace
