#pragma once
#include <cstdint>

#include "platform/Vector3.hpp"

namespace pobbin {

// Grid directions, clockwise seen from above. Up is +z, Right +x, Down -z, Left -x.
enum class Direction : std::int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

enum class RotationType : std::int32_t { Clockwise = 0, CounterClockwise = 1, Flip = 2 };

// Stateless helpers that turn directions into angles and vectors and rotate them.
// Values outside the enumeration are answered the way stage data has always relied on (see each).
struct DirectionUtil {
    static int GetAngleByDirection(Direction direction);       // 0 for Up and for unknown values
    static Vector3 GetVectorByDirection(Direction direction);  // (0,0,1) for Up and unknown values
    static Direction RotateClockwise(Direction direction);     // unknown -> Right
    static Direction RotateCounterClockwise(Direction direction);  // unknown -> Left
    static Direction Flip(Direction direction);                // unknown -> Down
    static Direction RotateDirection(Direction direction, RotationType rotationType);
};

// A value copy of a position, taken before offsets are added to it.
struct Vector3Extensions {
    static Vector3 From(const Vector3& v) { return {v.x, v.y, v.z}; }
};

const char* ToString(Direction direction);

}  // namespace pobbin
