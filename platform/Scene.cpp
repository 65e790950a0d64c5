/*
 * Owns a scene's objects in a list where each object remembers its own index. Creating and
 * adopting append to the list, while releasing and removing go through SlotOf and leave a null
 * entry. Until Compact runs, every walk over the list has to step over such entries.
 */
#include "platform/Scene.hpp"

#include <algorithm>
#include <cassert>

#include "platform/SceneObject.hpp"

namespace pobbin {

Scene::Scene(std::string sceneName, int index) : name_(std::move(sceneName)), buildIndex_(index) {}

// Defined here because deleting the owned objects needs the complete SceneObject type, which the
// header only declares.
Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string objectName, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject* raw = obj.get();
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    // Parenting comes last, when the object already has its slot and index.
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

std::unique_ptr<SceneObject>* Scene::SlotOf(SceneObject& object) {
    std::size_t i = object.sceneIndex_;
    // Comparing the pointer as well as the range catches an object that belongs to another scene
    // or whose index is stale.
    if (i < objects_.size() && objects_[i].get() == &object) return &objects_[i];
    assert(false && "a scene object's index does not lead back to it");
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    std::unique_ptr<SceneObject>* slot = SlotOf(object);
    if (!slot) return nullptr;
    holes_ = true;
    // Ownership passes to the caller and the slot is left null; the object's scene and index stay
    // as they were until Adopt rewrites them.
    return std::move(*slot);
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    // The size before the append is the index the object is about to get.
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

void Scene::Remove(SceneObject& object) {
    std::unique_ptr<SceneObject>* slot = SlotOf(object);
    if (!slot) return;
    holes_ = true;
    slot->reset();  // deletes the object
}

void Scene::Compact() {
    if (!holes_) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    // Survivors have moved down, so their indices must follow: with the middle of three objects
    // gone, the last goes from 2 to 1. SlotOf would fail on an index left behind.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
    holes_ = false;
}

}  // namespace pobbin
