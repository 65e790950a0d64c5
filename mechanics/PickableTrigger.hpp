#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class PickableItem;

// The still volume that collects a bobbing item. The item itself moves up and down, and a volume
// that moved with it would catch a hero jumping over the cell on some beats and miss it on others;
// this one stays at the item's low point, where only a hero standing in the cell reaches it.
class PickableTrigger : public Component {
public:
    Ref<PickableItem> item;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace pobbin
