/*
 * Forwards creation and destruction to the current engine and searches objects by name or tag.
 * Searches visit the loaded scenes first and the persistent scene last, so that order decides
 * which of several matches a single-result search returns.
 */
#include "platform/Object.hpp"

#include "platform/Log.hpp"
#include "platform/Resources.hpp"

namespace pobbin {

SceneObject* Object::Instantiate(std::string_view prefabName, Transform* parent) {
    const Resources::PrefabBuilder* builder = Resources::FindPrefab(prefabName);
    if (!builder) {
        Log::Error("resources", "no template named '" + std::string(prefabName) + "'");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    // The builder must run between BeginBuild and EndBuild, because the creation steps wait until
    // the whole template is complete.
    engine.BeginBuild();
    SceneObject* root = (*builder)(parent);
    engine.EndBuild();
    return root;
}

void Object::Destroy(SceneObject* object, float delaySeconds) {
    // Null is ignored, so the result of a failed Find or Instantiate can be passed straight in.
    if (object) Engine::Current().DestroyLater(*object, delaySeconds);
}

void Object::Destroy(Component* component) {
    if (component) Engine::Current().DestroyLater(*component);
}

void Object::DontDestroyOnLoad(SceneObject* object) {
    if (object) Engine::Current().MoveToPersistent(*object);
}

SceneObject* Object::Find(std::string_view name) {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        // The walk cannot stop early; testing found first keeps the first match and skips further
        // comparisons.
        if (!found && o.activeInHierarchy() && o.name == name) found = &o;
    });
    return found;
}

SceneObject* Object::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<SceneObject*> Object::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
    });
    return out;
}

}  // namespace pobbin
