/*
 * Holds one object's state and the typed lookups over its components. The object owns its
 * components, while the embedded Transform links it to parents and children, which the lookups
 * follow up or down. Components queued for destruction stay in the list but are passed over by the
 * lookups. The Component templates at the end forward to the owning object.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Transform.hpp"

namespace pobbin {

class Scene;

// A named thing in a scene: a transform, a tag, a physics layer, an active flag and components.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string objectName);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // Creates an object in the active scene (under parent when given, keeping local values at zero).
    static SceneObject* Create(std::string objectName = "Object", Transform* parent = nullptr);

    std::string name;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view t) { tag_ = std::string(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    // The object's own flag. It can be true while an inactive ancestor makes activeInHierarchy
    // false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // The component is constructed before Attach sets its owner, so T's constructor cannot use the
    // owner. Attach has already refreshed it when the pointer is returned; the object keeps
    // ownership.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Returns the first match in the order of adding. The dynamic_cast lets T be a base class or
    // an interface.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, since nothing below it can be
        // active either.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Starts at this object and climbs to the root. Active flags are not looked at.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Shared ownership lets a holder ask whether the object is alive after the object itself has
    // been freed.
    const std::shared_ptr<Liveness>& Life() const { return life_; }
    bool destroyed() const { return !life_->alive; }
    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;

    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshSubtree();
    // Appends to one shared vector in depth-first order, parent before children, so no lists are
    // merged on the way up.
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    std::size_t sceneIndex_ = 0;  // where the scene keeps it, so removal needs no search
    Transform transform_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    // Declared after transform_, so the components are destroyed while the transform still exists.
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
};

// Defined here because the bodies need the complete SceneObject, which Component.hpp comes before.
template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace pobbin
