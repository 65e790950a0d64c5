/*
 * Animates an image's fill as a coroutine, one step per frame; Show and Hide share one run with
 * opposite ends.
 */
#include "flow/TransitionStripe.hpp"

#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"

namespace pobbin {

Routine TransitionStripe::Show() { return Run(1, 0, 1); }
Routine TransitionStripe::Hide() { return Run(0, 1, 0); }

Routine TransitionStripe::Run(int origin, float from, float to) {
    if (!image) co_return;
    image->SetFillOrigin(origin);
    float t = 0;
    while (t < duration) {
        co_await EndOfFrame();
        image->SetFillAmount(from + (to - from) * t / duration);
        t += Time::deltaTime;
    }
    // The loop's last step stops short of the end value, so it is set exactly here.
    image->SetFillAmount(to);
    co_await EndOfFrame();
}

}  // namespace pobbin
