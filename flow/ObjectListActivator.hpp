#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// Shows or hides a list of objects together (the jump columns of the HUD and the results panel).
class ObjectListActivator : public Component {
public:
    std::vector<Ref<SceneObject>> sceneObjects;  // authored

    void SetActivation(bool value);
};

}  // namespace pobbin
