/*
 * Places a local centre and size in the world through the object's current matrix.
 */
#include "platform/BoxCollider.hpp"

#include "platform/Transform.hpp"

namespace pobbin {

WorldBox BoxCollider::worldBox() const { return WorldBox::FromLocal(transform().localToWorldMatrix(), center, size); }

}  // namespace pobbin
