#pragma once
#include "platform/Component.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

// Keeps its object across scene changes.
class DontDestroy : public Component {
public:
    void Awake() override { Object::DontDestroyOnLoad(&gameObject()); }
};

}  // namespace pobbin
