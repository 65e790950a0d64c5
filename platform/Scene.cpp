#include "platform/Scene.hpp"

#include <algorithm>

#include "platform/SceneObject.hpp"

namespace pobbin {

Scene::Scene(std::string sceneName, int index) : name_(std::move(sceneName)), buildIndex_(index) {}

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string objectName, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

std::vector<SceneObject*> Scene::Objects() const {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && !o->destroyed()) all.push_back(o.get());
    return all;
}

std::size_t Scene::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->destroyed(); }));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    for (auto& o : objects_) {
        if (o.get() == &object) {
            holes_ = true;
            return std::move(o);
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

void Scene::Remove(SceneObject& object) {
    for (auto& o : objects_) {
        if (o.get() == &object) {
            o.reset();
            holes_ = true;
            return;
        }
    }
}

void Scene::Compact() {
    if (!holes_) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    holes_ = false;
}

}  // namespace pobbin
