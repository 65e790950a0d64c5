/*
 * Switches a list of scene objects on or off together, skipping empty references.
 */
#include "flow/ObjectListActivator.hpp"

#include "platform/SceneObject.hpp"

namespace pobbin {

void ObjectListActivator::SetActivation(bool value) {
    for (const Ref<SceneObject>& o : sceneObjects)
        if (o) o->SetActive(value);
}

}  // namespace pobbin
