/*
 * Checks the direction helpers against tables: the angle and vector of each direction, and what
 * turning or flipping it gives. Values outside the enumerations are included, so their fallback
 * results are fixed too.
 */
#include <gtest/gtest.h>

#include "core/Direction.hpp"

using namespace pobbin;

namespace {

// Matches none of the four named directions. The tables below expect it to behave like Up: angle
// 0, vector (0, 0, 1), and Right when turned clockwise.
const Direction Unknown = static_cast<Direction>(7);

TEST(DirectionTest, AnglesAndVectors) {
    struct Case {
        Direction d;
        int angle;
        Vector3 v;
    };
    for (Case c : {Case{Direction::Up, 0, {0, 0, 1}}, Case{Direction::Right, 90, {1, 0, 0}},
                   Case{Direction::Down, 180, {0, 0, -1}}, Case{Direction::Left, 270, {-1, 0, 0}},
                   Case{Unknown, 0, {0, 0, 1}}}) {
        EXPECT_EQ(DirectionUtil::GetAngleByDirection(c.d), c.angle);
        EXPECT_EQ(DirectionUtil::GetVectorByDirection(c.d), c.v);
    }
}

TEST(DirectionTest, Rotations) {
    using D = Direction;
    struct Case {
        D in, cw, ccw, flip;
    };
    // Clockwise follows the growing angle and wraps around: Up 0, Right 90, Down 180, Left 270,
    // then Up again.
    for (Case c : {Case{D::Up, D::Right, D::Left, D::Down}, Case{D::Right, D::Down, D::Up, D::Left},
                   Case{D::Down, D::Left, D::Right, D::Up}, Case{D::Left, D::Up, D::Down, D::Right},
                   Case{Unknown, D::Right, D::Left, D::Down}}) {
        EXPECT_EQ(DirectionUtil::RotateClockwise(c.in), c.cw);
        EXPECT_EQ(DirectionUtil::RotateCounterClockwise(c.in), c.ccw);
        EXPECT_EQ(DirectionUtil::Flip(c.in), c.flip);
    }
    EXPECT_EQ(DirectionUtil::RotateDirection(D::Up, RotationType::CounterClockwise), D::Left);
    EXPECT_EQ(DirectionUtil::RotateDirection(D::Left, RotationType::Clockwise), D::Up);
    EXPECT_EQ(DirectionUtil::RotateDirection(D::Down, RotationType::Flip), D::Up);
    // An unknown rotation leaves the direction as it was, unlike an unknown direction, which is
    // treated as Up.
    EXPECT_EQ(DirectionUtil::RotateDirection(D::Right, static_cast<RotationType>(9)), D::Right);
}

}  // namespace
