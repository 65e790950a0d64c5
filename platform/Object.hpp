#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

// Operations on scene objects that are not tied to one object: finding, templates, destruction.
class Object {
public:
    // Runs the named template's builder; its creation steps run when it is complete. Null when unknown.
    static SceneObject* Instantiate(std::string_view prefabName, Transform* parent = nullptr);

    // Destruction happens at the end of the frame (or after delaySeconds of game time).
    static void Destroy(SceneObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(SceneObject* object);

    static SceneObject* Find(std::string_view name);  // active objects only
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

    // Active components of a type (or interface) in every loaded scene.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject([&](SceneObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* c : o.GetComponents<T>())
                if (includeInactive || dynamic_cast<Component*>(c)->enabled()) out.push_back(c);
        });
        return out;
    }
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

private:
    template <typename F>
    static void ForEachObject(F&& f) {
        Engine& e = Engine::Current();
        for (const auto& scene : e.loadedScenes())
            for (SceneObject* o : scene->Objects()) f(*o);
        for (SceneObject* o : e.persistentScene().Objects()) f(*o);
    }
};

}  // namespace pobbin
