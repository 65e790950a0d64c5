/*
 * Ties an object's active flag, place in the hierarchy and lifetime to its components. Attaching a
 * component, toggling the flag or changing parent leads to Component::Refresh, down the whole
 * subtree when the change can affect children.
 */
#include "platform/SceneObject.hpp"

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

namespace pobbin {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() {
    // Cleared before the components are killed, so holders of the shared Liveness already see the
    // object as gone.
    life_->alive = false;
    for (auto& c : components_) c->Kill();
}

SceneObject* SceneObject::Create(std::string objectName, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().creationScene();
    return scene.CreateObject(std::move(objectName), parent);
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshSubtree();
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before Refresh, because the component reaches its object through owner_.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    raw->Refresh();
}

void SceneObject::RefreshSubtree() {
    if (destroyed()) return;
    // Index loops: a creation step may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshSubtree();
}

// The scene move comes first, so components refresh in their new scene. No refresh happens when
// the effective active state is unchanged.
void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    Transform* p = transform_.parent();
    if (p && &p->gameObject().scene() != scene_) Engine::Current().MoveSubtree(*this, p->gameObject().scene());
    if (activeInHierarchy() != wasActiveInHierarchy) RefreshSubtree();
}

}  // namespace pobbin
