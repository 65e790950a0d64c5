#pragma once
#include <memory>

#include "core/Direction.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class UnitMovement;

// What the input readers drive: one cell in a direction, or a jump straight ahead.
class IControllable {
public:
    virtual ~IControllable() = default;
    virtual void ReceiveAxisInput(Direction moveDirection) = 0;
    virtual void ReceiveJumpInput() = 0;
};

// A special ground block. Entered when the hero lands on it coming from elsewhere; an entered block
// must start a further movement of the hero or end the turn.
class IEventBlock {
public:
    virtual ~IEventBlock() = default;
    virtual void OnEnterEvent(UnitMovement& unit) = 0;
    virtual void OnExitEvent(UnitMovement& unit) = 0;
};

// A held special block that reads as empty once the block's component is destroyed.
class BlockRef {
public:
    BlockRef() = default;
    BlockRef(IEventBlock* block);  // NOLINT: taken from raw pointers on purpose
    IEventBlock* Get() const;
    IEventBlock* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const BlockRef& o) const { return Get() == o.Get(); }
    bool operator==(const IEventBlock* b) const { return Get() == b; }

private:
    IEventBlock* block_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace pobbin
