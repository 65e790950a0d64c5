#pragma once
#include <functional>

#include "platform/Tween.hpp"

namespace pobbin {

// A timeline of tweens, callbacks and gaps that plays as one tween. Build it completely before it
// starts playing (at the next tween update, or when resumed if it was built held); changes after
// that are refused with a warning.
//
// Placement: Then puts a tween after everything already in the sequence; With runs it together
// with the tween placed last (at time 0 in an empty sequence); At puts it at a given time.
// A tween's own delay shifts it within its slot. Sequences nest: a sequence is a tween.
// Callbacks and tweens due at the same moment run in the order they were added.
class Sequence : public Tween {
public:
    Sequence() = default;

    // A new, empty sequence. When it has an owner it ends quietly once the owner is destroyed;
    // without one it plays on and skips only the tweens whose own targets are gone.
    static Sequence Create(TweenTarget owner = {});

    Sequence& Then(const Tween& tween);
    Sequence& With(const Tween& tween);
    Sequence& At(float time, const Tween& tween);
    Sequence& Wait(float seconds);
    Sequence& ThenCall(std::function<void()> callback);
    Sequence& CallAt(float time, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<TweenNode> node) : Tween(std::move(node)) {}
};

}  // namespace pobbin
