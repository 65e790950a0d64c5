/*
 * Lowers the ground platforms and the hero, then raises them with overlapping tweens in one
 * sequence that ends in a completion event. PlayAnimation raises the started event and launches
 * Show, which waits, clears the last run's records, has DropPlatforms lower the roots and builds a
 * tween for each root returned. Rest positions must be stored before the drop, because the rise
 * takes its target heights from them.
 */
#include "mechanics/StartPlatforms.hpp"

#include <cmath>
#include <unordered_set>

#include "core/GameEvent.hpp"
#include "platform/Ease.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"
#include "platform/VectorText.hpp"

namespace pobbin {

void StartPlatforms::Awake() { random_.seed(std::random_device{}()); }

void StartPlatforms::PlayAnimation() {
    if (AllPlatformsAnimationStarted) AllPlatformsAnimationStarted->Raise();
    StartRoutine(Show());
}

SceneObject* StartPlatforms::GetGroundParent(SceneObject& platform) const {
    Transform* t = &platform.transform();
    while (t->parent() && t->parent()->gameObject().CompareTag(groundTag)) t = t->parent();
    return &t->gameObject();
}

float StartPlatforms::RandomDelay() {
    // The distribution needs its lower bound first, so the two authored ends may come in either
    // order.
    float low = std::min(startRangeDelay, endRangeDelay);
    float high = std::max(startRangeDelay, endRangeDelay);
    std::uniform_real_distribution<float> range(low, high);
    // Rounds to tenths of a second: a draw of 0.734 becomes 7.34, then 7, then 0.7.
    return std::round(range(random_) * 10) / 10;
}

std::vector<SceneObject*> StartPlatforms::DropPlatforms() {
    std::vector<SceneObject*> roots;
    if (!enablePlatformAnimation) return roots;
    std::unordered_set<SceneObject*> seen;
    for (SceneObject* tagged : Object::FindGameObjectsWithTag(groundTag)) {
        SceneObject* root = GetGroundParent(*tagged);
        if (!seen.insert(root).second) continue;  // a tagged child belongs to a platform already counted
        roots.push_back(root);
        Vector3 p = root->transform().position();
        if (!positions.contains(root)) {
            Log::Info("stage", root->name + " Setup Animation " + VectorText(p));
            positions[root] = p;
        }
        // An absolute height: with the default factor of -1 each root goes to -50, whatever its
        // rest height.
        root->transform().SetPosition({p.x, factor * DROP, p.z});
    }
    return roots;
}

Routine StartPlatforms::Show() {
    co_await WaitSeconds(SETTLE_DELAY);
    positions.clear();
    delays_.clear();
    std::vector<SceneObject*> roots = DropPlatforms();
    SceneObject* hero = Object::FindWithTag(playerTag);
    // The hero is shifted from where it stands instead, so from height 2 it goes to -48 by
    // default.
    if (hero) hero->transform().SetPosition(hero->transform().position() + Vector3{0, factor * DROP, 0});

    Sequence show = Sequence::Create(this);
    for (SceneObject* root : roots) {
        float delay = RandomDelay();
        delays_[root] = delay;
        Ref<SceneObject> held(root);
        // Everything is placed at time 0 and staggered only by its own delay. By default the
        // platforms are up by 1 + 1 = 2 seconds and the hero at 1.5 + 1 = 2.5.
        show.At(0, Tweens::MoveHeightTo(root->transform(), positions[root].y, animationTime)
                       .Delayed(delay)
                       .Eased(Ease::InOutExpo)
                       .WhenDone([held] {
                           if (held) Log::Info("stage", held->name + " Position " + VectorText(held->transform().position()));
                       }));
    }
    if (hero)
        show.At(0, Tweens::MoveHeightTo(hero->transform(), moveTo, animationTime).Delayed(playerDelay).Eased(Ease::InOutExpo));
    show.WhenDone([self = Ref<StartPlatforms>(this)] {
        if (self && self->AllPlatformsAnimationCompleted) self->AllPlatformsAnimationCompleted->Raise();
    });
}

}  // namespace pobbin
