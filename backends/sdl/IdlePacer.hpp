#pragma once

namespace pobbin {

// How often frames come while nobody plays. With input, or while much of the screen moves, every
// frame the display can show is run. Once nobody has touched anything for a moment and only small
// things move (a bobbing pickable, a drifting cloud, a sparkle), a slower rhythm keeps them moving
// at a fraction of the cost; once nothing at all has changed for a while, a slower one still, so a
// still screen costs next to nothing. An event ends any wait at once (the backend waits on the
// event queue), so a key press is never held back by the slow rhythm; motion measures its frame's
// time, so it keeps its pace, only in fewer steps.
class IdlePacer {
public:
    static constexpr double QUIET_SECONDS = 1.0;     // no input for this long before slowing down
    static constexpr double STILL_SECONDS = 0.5;     // nothing changed for this long: a still screen
    static constexpr float SMALL_SHARE = 0.15f;      // at most this share of the screen changing is small
    static constexpr double AMBIENT_INTERVAL = 1.0 / 20;
    static constexpr double STILL_INTERVAL = 1.0 / 10;

    // After each frame: whether it handled any input, the share of the screen its changes
    // covered, and how long it took from the last.
    void Frame(bool input, float changedShare, double seconds);
    // The time the next frame should start after the last one: normalInterval, or longer.
    double Interval(double normalInterval) const;

private:
    double quiet_ = 0;  // seconds without input
    double still_ = 0;  // seconds without any change on screen
    bool small_ = false;
};

}  // namespace pobbin
