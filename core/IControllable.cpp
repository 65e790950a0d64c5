#include "core/IControllable.hpp"

#include "platform/Component.hpp"

namespace pobbin {

BlockRef::BlockRef(IEventBlock* block) : block_(block) {
    // Every block is a component; its liveness tells whether the pointer may still be used.
    if (auto* c = dynamic_cast<Component*>(block)) life_ = c->Life();
}

IEventBlock* BlockRef::Get() const { return (block_ && life_ && life_->alive) ? block_ : nullptr; }

}  // namespace pobbin
