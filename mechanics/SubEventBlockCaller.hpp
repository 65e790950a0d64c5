#pragma once
#include <functional>
#include <vector>

#include "core/IControllable.hpp"
#include "platform/Component.hpp"

namespace pobbin {

// One cell of a larger piece (a mover, a turning piece): hands the hero's landings and leavings on
// to the piece, so the piece acts as one block however many cells it covers.
class SubEventBlockCaller : public Component, public IEventBlock {
public:
    BlockRef parentEventBlock;
    // Authored callbacks run after the piece has been told.
    std::vector<std::function<void()>> enterEvent;
    std::vector<std::function<void()>> exitEvent;

    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    // Points every sub-block that is a direct child of `piece` at the piece's block.
    static void AdoptDirectChildren(Component& piece, IEventBlock* block);

private:
    IEventBlock* UsableParent() const;
};

}  // namespace pobbin
