/*
 * Builds tween targets from transforms, using the scene object's liveness token.
 */
#include "platform/TweenTarget.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Transform.hpp"

namespace pobbin {

TweenTarget::TweenTarget(Transform& transform) : key(&transform), life(transform.gameObject().Life()) {}

// A null transform gets a dead token, so the target has no key yet does not count as empty.
TweenTarget::TweenTarget(Transform* transform)
    : key(transform), life(transform ? transform->gameObject().Life() : DeadToken()) {}

std::shared_ptr<Liveness> TweenTarget::DeadToken() {
    auto token = std::make_shared<Liveness>();
    token->alive = false;
    return token;
}

}  // namespace pobbin
