#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class GameManager;
class UnitMovement;

// Plays a string of moves into the stage scene it lives in, each as soon as the hero takes input,
// the way a player's keys would: what `pobbin replay --window` shows.
class ReplayDriver : public Component {
public:
    std::string moves;

    void Update() override;
    bool done() const { return next_ >= moves.size(); }

private:
    Ref<UnitMovement> hero_;  // found once the stage has one
    Ref<GameManager> manager_;  // found with it
    std::size_t next_ = 0;
};

}  // namespace pobbin
