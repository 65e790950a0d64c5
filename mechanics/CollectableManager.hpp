#pragma once
#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class PickableItem;

// Counts the stage's collected items and tells the doors when the last one is taken.
class CollectableManager : public Component {
public:
    static inline Ref<CollectableManager> instance;

    // Run once, when the last item is collected. Only listeners added at run time (the doors) are here.
    std::vector<std::function<void()>> OnPickingAll;
    std::vector<Ref<PickableItem>> pickablesList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PickItemEvent();

    int count() const { return count_; }
    // Undo: the items collected before; the items themselves are shown again by the caller.
    void RestoreCount(int count) { count_ = count; }
    // Every object tagged "Pickable", also those that carry no item (and so can never be collected).
    int max() const { return max_; }

private:
    int count_ = 0;
    int max_ = 0;
};

}  // namespace pobbin
