#include "mechanics/PickableTrigger.hpp"

#include "mechanics/PickableItem.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void PickableTrigger::OnTriggerEnter(Collider& other) {
    // A collected item is switched off; its volume stays and must not collect it twice.
    if (item && item->gameObject().activeInHierarchy()) item->OnTriggerEnter(other);
}

}  // namespace pobbin
