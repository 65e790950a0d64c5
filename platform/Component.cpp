/*
 * Drives a component's life cycle from its enabled flag and its object's active state. Refresh
 * compares the wanted state with live_ and runs the callbacks for the difference, registering with
 * the engine on the way up and stopping routines on the way down. The routine methods pass on to
 * the engine's scheduler, with the component as owner.
 */
#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"

namespace pobbin {

// Here rather than beside Ref: a reference knows components only by this declaration.
std::shared_ptr<Liveness> LifeOfComponent(const Component* component) {
    // A null component gets one shared block that belongs to no component, so no component's death
    // marks it.
    if (component) return component->Life();
    static const auto forever = std::make_shared<Liveness>();
    return forever;
}

// The block is shared, so holders can still read it after the component itself is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Refresh();
}

void Component::Refresh() {
    if (!owner_ || destroyed()) return;
    Engine& engine = Engine::Current();
    // During a build the work is queued, so Awake sees the fields the builder sets.
    if (engine.building()) {
        engine.QueueForRefresh(*this);
        return;
    }
    // The enabled flag is not asked here: a disabled component on an active object still gets
    // Awake. Awake may destroy the component, hence the check after it.
    if (!awoken_ && owner_->activeInHierarchy()) {
        awoken_ = true;
        Awake();
        if (destroyed()) return;
    }
    bool shouldLive = awoken_ && enabled_ && owner_->activeInHierarchy();
    if (shouldLive && !live_) {
        // Set before OnEnable, so that a SetEnabled(false) made inside it takes the other branch;
        // live_ is then false and no Start is queued.
        live_ = true;
        engine.Register(*this);
        OnEnable();
        if (!started_ && live_) engine.QueueStart(*this);
    } else if (!shouldLive && live_) {
        live_ = false;
        engine.Unregister(*this);
        // Routines are stopped before OnDisable runs, so the override finds them already ended.
        engine.routines().StopAll(*this);
        OnDisable();
    }
}

void Component::Kill() { life_->alive = false; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine needs an enabled component on an active object; from Awake on that holds.
    if (!enabled_ || !owner_->activeInHierarchy() || !awoken_) {
        Log::Warning("routine", "StartRoutine on an inactive component of '" + owner_->name + "' is ignored");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return handle && Engine::Current().routines().IsRunning(handle);
}

}  // namespace pobbin
