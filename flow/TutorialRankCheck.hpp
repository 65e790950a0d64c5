#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class GameEvent;
class SceneObject;

// On a tutorial page about medals: shows the medal the player still holds. Listens to "RankLowered".
class TutorialRankCheck : public Component {
public:
    Ref<SceneObject> Gold;
    Ref<SceneObject> Silver;
    Ref<SceneObject> Vinyl;  // the bronze medal
    Ref<SceneObject> None;

    void OnRankLowered(const GameEvent& onRankLowered);
};

}  // namespace pobbin
