#pragma once
#include <memory>

namespace pobbin {

class UnlockableBag;

// A carousel of the bag's items, one entry per item in bag order.
class IItensDisplay {
public:
    virtual ~IItensDisplay() = default;
    virtual void BuildModels() = 0;
    virtual void SetBag(std::shared_ptr<UnlockableBag> bag) = 0;
    virtual void Left() = 0;
    virtual void Right() = 0;
    virtual void SlideToIndex(int index) = 0;  // an index outside the bag is ignored
    virtual int GetDisplayedIndex() const = 0;
};

}  // namespace pobbin
