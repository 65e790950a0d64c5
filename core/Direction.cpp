/*
 * Answers direction questions without any state, mostly through switches whose default covers both
 * Up and values outside the enumeration. RotateDirection instead works on the enumeration's
 * numbers, so it depends on their clockwise order from 0 to 3. The angles and vectors follow the
 * same order, which keeps a turn and a step in one direction in agreement.
 */
#include "core/Direction.hpp"

namespace pobbin {

int DirectionUtil::GetAngleByDirection(Direction direction) {
    switch (direction) {
        case Direction::Right: return 90;
        case Direction::Down: return 180;
        case Direction::Left: return 270;
        default: return 0;
    }
}

Vector3 DirectionUtil::GetVectorByDirection(Direction direction) {
    switch (direction) {
        case Direction::Right: return {1, 0, 0};
        case Direction::Down: return {0, 0, -1};
        case Direction::Left: return {-1, 0, 0};
        default: return {0, 0, 1};
    }
}

Direction DirectionUtil::RotateClockwise(Direction direction) {
    switch (direction) {
        case Direction::Right: return Direction::Down;
        case Direction::Down: return Direction::Left;
        case Direction::Left: return Direction::Up;
        default: return Direction::Right;
    }
}

Direction DirectionUtil::RotateCounterClockwise(Direction direction) {
    switch (direction) {
        case Direction::Right: return Direction::Up;
        case Direction::Down: return Direction::Right;
        case Direction::Left: return Direction::Down;
        default: return Direction::Left;
    }
}

Direction DirectionUtil::Flip(Direction direction) {
    switch (direction) {
        case Direction::Right: return Direction::Left;
        case Direction::Down: return Direction::Up;
        case Direction::Left: return Direction::Right;
        default: return Direction::Down;
    }
}

Direction DirectionUtil::RotateDirection(Direction direction, RotationType rotationType) {
    int delta = 0;
    switch (rotationType) {
        case RotationType::Clockwise: delta = 1; break;
        case RotationType::CounterClockwise: delta = -1; break;
        case RotationType::Flip: delta = 2; break;
        default: delta = 0; break;
    }
    // Quarter turns are added to the number, and the remainder wraps past Left: Left clockwise is
    // 3 + 1 = 4, which becomes 0, Up.
    int sum = static_cast<int>(direction) + delta;
    // Caught before the remainder, because -1 % 4 is -1 in C++, not 3. Up counterclockwise lands
    // here.
    if (sum < 0) return Direction::Left;
    return static_cast<Direction>(sum % 4);
}

const char* ToString(Direction direction) {
    switch (direction) {
        case Direction::Up: return "Up";
        case Direction::Right: return "Right";
        case Direction::Down: return "Down";
        case Direction::Left: return "Left";
    }
    // Reached only by values outside the enumeration, which read as Up.
    return "Up";
}

}  // namespace pobbin
