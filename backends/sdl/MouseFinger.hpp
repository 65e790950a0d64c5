#pragma once
#include "platform/Vector2.hpp"

namespace pobbin {

// The mouse into the input model, and in phone mode (--mobile, or a phone page on a desktop
// browser) also as a finger: the left button down is a touch that follows the pointer, so swipes
// and taps can be tried with a mouse. Shared by the desktop and the browser backends.
class MouseFinger {
public:
    static constexpr int FINGER_ID = 1 << 30;  // never a platform finger id after folding

    explicit MouseFinger(bool isFinger = false) : isFinger_(isFinger) {}

    // Positions in screen pixels, y upwards.
    void Move(Vector2 screen);
    // button 0 is the left one, 1 the right, 2 the middle; others (negative) only move the pointer.
    void Button(int button, bool down, Vector2 screen);
    // The window lost the focus: the finger is lifted without a touch end of its own.
    void Lift() { fingerDown_ = false; }

private:
    bool isFinger_;
    bool fingerDown_ = false;
};

}  // namespace pobbin
