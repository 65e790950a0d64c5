#pragma once
#include <memory>
#include <type_traits>

#include "platform/Ref.hpp"

namespace pobbin {

class Transform;

// What a tween animates, as far as the tween system cares: an identity (to find "every tween of
// this object") and a liveness token (so the tween ends quietly once the object is gone instead of
// writing through a dangling pointer). An empty target has no identity and never dies: only use it
// for values that outlive every tween, such as process-wide settings.
struct TweenTarget {
    const void* key = nullptr;
    std::shared_ptr<Liveness> life;

    TweenTarget() = default;
    TweenTarget(const void* identity, std::shared_ptr<Liveness> token) : key(identity), life(std::move(token)) {}

    // A transform lives exactly as long as its scene object. Implicit so calls read naturally.
    TweenTarget(Transform& transform);  // NOLINT
    TweenTarget(Transform* transform);  // NOLINT

    // Any engine object with a liveness token: scene objects, components (images, texts, groups...).
    template <typename T>
        requires requires(const T& o) { o.Life(); }
    TweenTarget(T* object)  // NOLINT
        : key(object), life(object ? object->Life() : DeadToken()) {}

    template <typename T>
    TweenTarget(const Ref<T>& ref)  // NOLINT
        : TweenTarget(ref.Get()) {}

    bool alive() const { return !life || life->alive; }
    bool empty() const { return key == nullptr && !life; }

    // A token that already reads as destroyed: the target of a tween built on a null or stale reference.
    static std::shared_ptr<Liveness> DeadToken();
};

}  // namespace pobbin
