#pragma once
#include <memory>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace pobbin {

class SceneObject;
class Transform;
class Collider;

// A behaviour attached to a scene object. Life cycle, in order:
//   Awake       once, when the object is first active (after the whole scene or template is built)
//   OnEnable    each time the component becomes enabled and active in the hierarchy
//   Start       once, before the first Update, after every Awake of the same scene load
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable   each time it stops being enabled and active (its routines stop)
//   OnDestroy   once, when it is destroyed after having been awake
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updateIsDefault_ = true; }
    virtual void LateUpdate() { lateUpdateIsDefault_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Component lookups on the same object, its children or its parents.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::shared_ptr<Liveness>& Life() const { return life_; }
    bool destroyed() const { return !life_->alive; }

private:
    friend class SceneObject;
    friend class Engine;

    // Brings the life-cycle state in line with enabled and active flags.
    void Refresh();
    void Kill();

    SceneObject* owner_ = nullptr;
    std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;
    bool destroyQueued_ = false;
    bool updateIsDefault_ = false;
    bool lateUpdateIsDefault_ = false;
    int updateSlot_ = -1;
    int lateSlot_ = -1;
};

}  // namespace pobbin

#include "platform/SceneObject.hpp"
