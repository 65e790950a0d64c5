#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pobbin {

class SceneObject;
class Transform;

// A loaded scene: the objects it owns. The hierarchy among them lives in their transforms.
class Scene {
public:
    Scene(std::string sceneName, int index);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    SceneObject* CreateObject(std::string objectName, Transform* parent = nullptr);
    std::vector<SceneObject*> GetRootGameObjects() const;
    // Every live object of the scene, in creation order.
    std::vector<SceneObject*> Objects() const;
    std::size_t objectCount() const;

private:
    friend class Engine;
    friend class SceneObject;

    // Removal leaves a hole where the object was, found through the object's own index, and
    // Compact closes the holes once a frame, so taking down n objects costs O(n) and the survivors
    // keep their creation order.
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void Adopt(std::unique_ptr<SceneObject> object);
    void Remove(SceneObject& object);
    void Compact();
    std::unique_ptr<SceneObject>* SlotOf(SceneObject& object);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool holes_ = false;
};

}  // namespace pobbin
