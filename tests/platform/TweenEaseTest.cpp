/*
 * Runs the easing curves through ApplyEase and checks their ends, midpoints, clamping and
 * symmetry. One table feeds the first two tests, so a curve added to it is covered by both.
 */
#include <gtest/gtest.h>

#include "platform/Ease.hpp"

namespace pobbin {
namespace {

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5, worked out by hand from each curve's formula
};

// An Out value is one minus its In value, as with 0.125 and 0.875, and the InOut curves pass
// through 0.5. Back and Elastic leave the range from 0 to 1 on the way, so results must not be
// clamped to it.
const EaseCase CASES[] = {
    {Ease::Linear, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InSine, 0.2928932f},   // 1 - cos(pi/4)
    {Ease::OutSine, 0.7071068f},  // sin(pi/4)
    {Ease::InOutSine, 0.5f},
    {Ease::InExpo, 0.03125f},  // 2^-5
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.1339746f},  // 1 - sqrt(3/4)
    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},
    {Ease::InBack, -0.0876975f},  // 2.70158/8 - 1.70158/4
    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.015625f},  // -2^-5 * sin(-5.75 * 2pi/3) = -2^-5 * 0.5
    {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
};

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(EaseName(c.ease));
        // The start is compared exactly: the plain formula for InExpo, 2^(10t - 10), would give
        // about 0.001 at t = 0 and fail here.
        EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-5f);
    }
}

TEST(TweenEase, ProgressOutsideTheRangeIsClamped) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(EaseName(c.ease));
        // Clamping turns both inputs into the same number, so the results can be compared without
        // a tolerance.
        EXPECT_EQ(ApplyEase(c.ease, -0.5f), ApplyEase(c.ease, 0.0f));
        EXPECT_EQ(ApplyEase(c.ease, 2.0f), ApplyEase(c.ease, 1.0f));
    }
}

TEST(TweenEase, InAndOutCurvesMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
                             {Ease::InSine, Ease::OutSine},   {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(EaseName(p[0]));
        // An Out curve is its In curve turned by half a turn. For the quadratic pair at t = 0.3,
        // both sides give 1 - 0.7 * 0.7 = 0.51.
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) EXPECT_NEAR(ApplyEase(p[1], t), 1 - ApplyEase(p[0], 1 - t), 1e-5f);
    }
}

TEST(TweenEase, DefaultIsOutQuadratic) { EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad); }

}  // namespace
}  // namespace pobbin
