/*
 * Counts pick events from the tagged items found in Start and runs the listeners when the count
 * equals the total. Awake empties the listener list, so a listener must register after it.
 */
#include "mechanics/CollectableManager.hpp"

#include "mechanics/PickableItem.hpp"
#include "platform/Object.hpp"

namespace pobbin {

void CollectableManager::Awake() {
    OnPickingAll.clear();
    instance = this;
}

void CollectableManager::Start() {
    std::vector<SceneObject*> tagged = Object::FindGameObjectsWithTag("Pickable");
    pickablesList.clear();
    for (SceneObject* o : tagged) {
        PickableItem* item = o->GetComponent<PickableItem>();
        if (!item) continue;
        item->pickEvent.push_back([self = Ref<CollectableManager>(this)] {
            if (self) self->PickItemEvent();
        });
        pickablesList.emplace_back(item);
    }
    count_ = 0;
    max_ = static_cast<int>(tagged.size());
}

void CollectableManager::OnDestroy() {
    // Another manager may have taken the slot since, and its reference must survive this one's
    // end.
    if (instance == this) instance.Reset();
}

void CollectableManager::PickItemEvent() {
    count_ += 1;
    if (count_ != max_) return;
    auto callbacks = OnPickingAll;  // a listener may add another
    for (auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace pobbin
