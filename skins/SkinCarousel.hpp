#pragma once
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "skins/IItensDisplay.hpp"

namespace pobbin {

class Transform;

// What both skin carousels share: one entry per bag item at xValues, the index shown, and moves one
// entry to either side that shake the row instead at its ends.
class SkinCarousel : public Component, public IItensDisplay {
public:
    // Authored.
    float spaceOffset = 3;
    float slideAnimationDuration = 1;

    int skinCount = 0;
    int indexDisplayed = 0;
    int lastDisplayed = 0;
    std::vector<float> xValues;

    // Every entry under the holder goes at once; the new bag's entries are built in its place.
    void SetBag(std::shared_ptr<UnlockableBag> bag) override;
    void Left() override { Move(-1); }
    void Right() override { Move(1); }
    int GetDisplayedIndex() const override { return indexDisplayed; }

protected:
    virtual Transform* HolderTransform() const = 0;
    virtual void ShakeAtEnd() = 0;
    std::shared_ptr<UnlockableBag> skinsBag_;

private:
    void Move(int step);
};

}  // namespace pobbin
