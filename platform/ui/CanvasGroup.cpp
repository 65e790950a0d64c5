/*
 * Works out an element's opacity and input switches by walking up its parents on each call, with
 * no cached result.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.hpp"

namespace pobbin {

// A non-finite value gives 1, since clamping would let NaN through.
void CanvasGroup::SetAlpha(float value) { alpha_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f; }

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after all groups on this object have counted. With alpha 0.5 here and 0.5 on the
        // parent the result is 0.25, or 0.5 if the walk stops here.
        if (stop) break;
    }
    return e;
}

}  // namespace pobbin
