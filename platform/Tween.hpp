#pragma once
#include <functional>
#include <memory>

#include "platform/Color.hpp"
#include "platform/Ease.hpp"
#include "platform/Quaternion.hpp"
#include "platform/TweenTarget.hpp"
#include "platform/Vector2.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class TweenNode;

// How a looping tween starts its next round: from the start again, or by running back.
enum class LoopStyle : std::uint8_t { Repeat, BackAndForth };

// Loop count meaning "until cancelled".
inline constexpr int LOOP_FOREVER = -1;

// A handle to a tween or a sequence. Cheap to copy; every copy controls the same tween. Safe to
// keep after the tween ended (every call then does nothing) and safe to leave empty.
//
// A tween starts playing at the next tween update after it is built, never inside the call that
// builds it, so the builder calls below can follow the factory call. It reads its start value
// when it starts playing, unless StartNow or StartAt fixed it at build time.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

    // Building; each returns this handle for chaining. Meant for before the tween starts.
    Tween& Eased(Ease ease);                  // sequences keep a linear timeline and ignore this
    Tween& Delayed(float seconds);            // waits this long before reading its start value
    Tween& Looped(int count, LoopStyle style = LoopStyle::Repeat);  // count rounds, or LOOP_FOREVER
    Tween& Snapped(bool on = true);           // rounds every animated value to a whole number
    Tween& Unscaled(bool on = true);          // runs on real time; a time scale of 0 does not stop it
    Tween& WhenDone(std::function<void()> callback);  // once, when it reaches its end or is finished
    Tween& Bind(TweenTarget owner);           // also ends quietly when this owner is destroyed
    // Fix the start value at build time instead of when the tween starts playing.
    Tween& StartNow();                        // the animated value as it is now
    Tween& StartAt(float value);
    Tween& StartAt(const Vector2& value);
    Tween& StartAt(const Vector3& value);
    Tween& StartAt(const Quaternion& value);
    Tween& StartAt(const Color& value);

    // Control. A tween inside a sequence is driven by its sequence: only Cancel works on it
    // (the sequence then skips it); the others log a warning.
    void Hold();       // pauses where it is
    void Resume();     // continues a held tween
    void Replay();     // back to its start values and playing again, even after it ended
    void Cancel();     // ends now, values left where they are, no callbacks
    void Finish();     // jumps to the end values, runs the callbacks still due, ends

    // State.
    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }
    bool ended() const;       // completed, finished, cancelled, its target was destroyed, or empty
    bool completed() const;   // reached its end through time or Finish
    bool held() const;
    bool running() const;     // built and not ended nor held
    float elapsed() const;    // seconds into the tween, delay included
    float duration() const;   // one round, delay excluded
    float totalDuration() const;  // delay plus every round; infinity when it loops for ever

    const std::shared_ptr<TweenNode>& node() const { return node_; }

protected:
    std::shared_ptr<TweenNode> node_;
};

}  // namespace pobbin
