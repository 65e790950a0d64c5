#include "skins/SkinCarousel.hpp"

#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

void SkinCarousel::SetBag(std::shared_ptr<UnlockableBag> bag) {
    if (Transform* holder = HolderTransform())
        for (Transform* child : holder->children()) {
            // Switched off now, so the new entries are the only ones that show from here on.
            child->gameObject().SetActive(false);
            Object::Destroy(&child->gameObject());
        }
    skinsBag_ = std::move(bag);
    BuildModels();
}

void SkinCarousel::Move(int step) {
    const int next = indexDisplayed + step;
    if (next < 0 || next >= skinCount) return ShakeAtEnd();
    lastDisplayed = indexDisplayed;
    SlideToIndex(next);
}

}  // namespace pobbin
