/*
 * Owns the scenes, the systems and the routines, and runs the frame that moves them forward. Frame
 * polls input, advances time, then runs fixed steps, pending starts, updates, routines, tweens and
 * late updates before drawing. Destruction and scene switches requested through the queues wait
 * until those walks are over, so objects do not vanish under a running loop. Components reach the
 * engine through Current() and keep their own slot indices into its update lists.
 */
#include "platform/Engine.hpp"

#include <algorithm>

#include "platform/Application.hpp"
#include "platform/Backend.hpp"
#include "platform/InputSystem.hpp"
#include "platform/Log.hpp"
#include "platform/PhysicsWorld.hpp"
#include "platform/Preferences.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/TweenSystem.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/ui/UiSystem.hpp"

namespace pobbin {

namespace {
Engine* g_current = nullptr;
constexpr int MAX_FIXED_STEPS_PER_FRAME = 10;
}  // namespace

Engine::Engine() {
    if (g_current) Log::Error("engine", "a second engine was created; the newest one is current");
    // Set before the systems are added, so one that asks for Current() during its setup finds this
    // engine and not the fallback.
    g_current = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // Input first: the interface dispatcher reads this frame's input in its own frame start.
    AddSystem<InputSystem>();
    AddSystem<UiSystem>();
    AddSystem<PhysicsWorld>();
    AddSystem<TweenSystem>();
    AddSystem<AudioSystem>();
}

// Objects go while the routines and systems still exist, because their OnDisable and OnDestroy may
// call into them; a collider, for example, unregisters from the physics world.
Engine::~Engine() {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        for (SceneObject* root : (*it)->GetRootGameObjects()) DestroyNow(*root);
    for (SceneObject* root : persistent_->GetRootGameObjects()) DestroyNow(*root);
    routines_.Clear();
    Preferences::Flush();
    scenes_.clear();
    persistent_.reset();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        // Misuse: engine calls outside a running engine. Keep a process-wide fallback alive.
        static Engine* fallback = new Engine();
        g_current = fallback;
        Log::Error("engine", "no engine is running; a fallback engine was created");
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

Scene& Engine::activeScene() {
    if (!active_) {
        if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
        active_ = scenes_.front().get();
    }
    return *active_;
}

// Scenes are held through unique_ptr, so the returned reference stays valid when the vector grows.
Scene& Engine::CreateScene(std::string name, int buildIndex, bool makeActive) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene& s = *scenes_.back();
    if (makeActive) active_ = &s;
    return s;
}

void Engine::UnloadScenesExceptPersistent() {
    for (auto& scene : scenes_)
        for (SceneObject* root : scene->GetRootGameObjects()) DestroyNow(*root);
    scenes_.clear();
    active_ = nullptr;
}

// A scene owns its objects one by one and a parent does not own its children, so each descendant
// has to change scenes as well.
void Engine::MoveSubtree(SceneObject& object, Scene& target) {
    if (&object.scene() != &target) {
        std::unique_ptr<SceneObject> owned = object.scene().Release(object);
        if (owned) target.Adopt(std::move(owned));
    }
    for (Transform* child : object.transform().children()) MoveSubtree(child->gameObject(), target);
}

// Moves the whole tree from its root, even when a child was passed in.
void Engine::MoveToPersistent(SceneObject& object) {
    SceneObject& root = object.transform().root().gameObject();
    MoveSubtree(root, *persistent_);
}

void Engine::EndBuild() {
    if (buildDepth_ <= 0) return;
    // Builds can nest; only the outermost one releases the queued refreshes. The list is swapped
    // out first because an Awake may start another build and queue more.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> list;
    list.swap(pendingRefresh_);
    // Every creation step of the build first; Starts come in the next frame's start phase.
    for (Component* c : list) c->Refresh();
}

void Engine::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

// The slot index lets Unregister find the entry without a search. A component already known to use
// the base Update or LateUpdate is not listed again when it is re-enabled.
void Engine::Register(Component& c) {
    if (!c.updateIsDefault_ && c.updateSlot_ < 0) {
        c.updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(&c);
    }
    if (!c.lateUpdateIsDefault_ && c.lateSlot_ < 0) {
        c.lateSlot_ = static_cast<int>(lateList_.size());
        lateList_.push_back(&c);
    }
}

void Engine::Unregister(Component& c) {
    if (c.updateSlot_ >= 0) {
        // Blanked instead of erased, since a walk over this list may be in progress and erasing
        // would shift the entries still to come.
        updateList_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        updateHoles_ = true;
    }
    if (c.lateSlot_ >= 0) {
        lateList_[static_cast<std::size_t>(c.lateSlot_)] = nullptr;
        c.lateSlot_ = -1;
        lateHoles_ = true;
    }
}

void Engine::CompactList(std::vector<Component*>& list, bool late) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // Slots must follow the moved entries: in [A, null, B], B moves from slot 2 to slot 1.
    for (std::size_t i = 0; i < list.size(); ++i) (late ? list[i]->lateSlot_ : list[i]->updateSlot_) = static_cast<int>(i);
}

void Engine::RunPendingStarts() {
    // Repeats until nothing is queued, so a component enabled from within a Start gets its own
    // Start before this frame's updates.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> list;
        list.swap(pendingStarts_);
        for (Ref<Component>& ref : list) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the live_ test, so a component that is disabled now can be queued
            // again by its next enable.
            c->startQueued_ = false;
            if (c->started_) continue;
            if (!c->live_) continue;  // starts when it is next enabled
            c->started_ = true;
            c->Start();
        }
    }
}

// One walk over a per-frame list. The base Update/LateUpdate marks itself when it runs: such a
// component never needs the call again and leaves the list.
void Engine::RunList(std::vector<Component*>& list, bool& holes, bool late) {
    // The length is fixed up front: components registered during the walk first run in the next
    // one. Access goes by index because registering may reallocate the list.
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        late ? c->LateUpdate() : c->Update();
        bool isDefault = late ? c->lateUpdateIsDefault_ : c->updateIsDefault_;
        // The component may have unregistered itself during the call; its slot is then already
        // blank and must not be touched again.
        if (isDefault && list[i] == c) {
            list[i] = nullptr;
            (late ? c->lateSlot_ : c->updateSlot_) = -1;
            holes = true;
        }
    }
    if (holes) {
        CompactList(list, late);
        holes = false;
    }
}

void Engine::RunUpdates() { RunList(updateList_, updateHoles_, false); }
void Engine::RunLateUpdates() { RunList(lateList_, lateHoles_, true); }

void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    // Runs as many whole steps as the accumulated time covers. With a step of 0.02, a frame of
    // 0.05 runs two and carries 0.01 over. The small tolerance keeps rounding from pushing a due
    // step into the next frame.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && steps < MAX_FIXED_STEPS_PER_FRAME) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        for (auto& s : systems_) s->OnFixedStep(Time::fixedDeltaTime);
        ++steps;
    }
    if (steps == MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator_ = 0;  // never spiral after a hitch
}

bool Engine::Frame(float unscaledDelta) {
    g_current = this;
    bool keepRunning = backend_ ? backend_->PollInput() : true;
    for (auto& s : systems_) s->OnFrameStart();

    Time::unscaledDeltaTime = unscaledDelta;
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 0.5, a frame of 0.3
    // advances game time by 0.05. Unscaled time still takes the full 0.3.
    Time::deltaTime = std::min(unscaledDelta, Time::maximumDeltaTime) * Time::timeScale;
    Time::unscaledTime += unscaledDelta;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunFixedSteps();
    RunPendingStarts();
    RunUpdates();
    routines_.Tick(false);
    for (auto& s : systems_) s->OnTweenUpdate(Time::deltaTime, Time::unscaledDeltaTime);
    RunLateUpdates();
    if (backend_) backend_->Render(*this);
    routines_.Tick(true);
    for (auto& s : systems_) s->OnFrameEnd();
    ProcessDestruction();

    std::vector<std::function<void()>> switches;
    // Swapped out before running, so a switch requested by another switch waits for the next
    // frame. The actions below are collected only after the switches, so one queued by a switch
    // still runs in this frame.
    switches.swap(sceneSwitches_);
    for (auto& sw : switches) sw();

    std::vector<std::function<void()>> actions;
    actions.swap(endOfFrameActions_);
    for (auto& a : actions) a();
    Preferences::Flush();
    return keepRunning && !Application::quitRequested;
}

void Engine::DestroyLater(SceneObject& object, float delaySeconds) {
    if (object.destroyed()) return;
    if (delaySeconds > 0) {
        // Due in scaled game time: a delay of 2 asked for at time 10 fires once Time::time reaches
        // 12, and a time scale of 0 holds it back.
        timedDestroys_.push_back({Ref<SceneObject>(&object), Time::time + delaySeconds});
        return;
    }
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(&object);
}

void Engine::DestroyLater(Component& component) {
    if (component.destroyed() || component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

// Expired timers join the object queue first and so go in this same pass. Components precede
// objects, so an object queued by a component's last callbacks is still taken now, while a newly
// queued component waits for the next frame. The Refs make a second request for the same object
// harmless.
void Engine::ProcessDestruction() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (!it->object) {
            it = timedDestroys_.erase(it);
        } else if (Time::time >= it->when) {
            destroyObjects_.push_back(it->object);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& c : comps)
        if (Component* p = c.Get()) DestroyNow(*p);
    std::vector<Ref<SceneObject>> objs;
    objs.swap(destroyObjects_);
    for (auto& o : objs)
        if (SceneObject* p = o.Get()) DestroyNow(*p);
    for (auto& scene : scenes_) scene->Compact();
    persistent_->Compact();
}

void Engine::DestroyNow(Component& c) {
    if (c.destroyed()) return;
    if (c.live_) {
        // Cleared before OnDisable, so disabling the component again from inside that callback
        // does not run it twice.
        c.live_ = false;
        Unregister(c);
        routines_.StopAll(c);
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Repeated because OnDisable or OnDestroy may have started a routine or registered the
    // component again, and neither list may keep a pointer to it after the deletion below.
    routines_.StopAll(c);
    Unregister(c);
    c.Kill();
    SceneObject& owner = *c.owner_;
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);  // deletes the component
            break;
        }
    }
}

void Engine::DestroyNow(SceneObject& object) {
    if (object.destroyed()) return;
    object.destroyQueued_ = true;
    // Children go first, like a tree that is taken down from its leaves.
    std::vector<Transform*> children = object.transform().children();
    // Walks a copy, since each child detaches itself from this parent as it goes.
    for (Transform* child : children) DestroyNow(child->gameObject());
    // Every component is disabled before the first OnDestroy, and all are killed only after the
    // last, so an OnDestroy can still reach its siblings.
    for (auto& c : object.components_) {
        if (c->live_) {
            c->live_ = false;
            Unregister(*c);
            routines_.StopAll(*c);
            c->OnDisable();
        }
    }
    // Goes by index and rereads the size, so a component added by a callback does not invalidate
    // the loop.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ && !c.destroyed()) c.OnDestroy();
    }
    for (auto& c : object.components_) {
        routines_.StopAll(*c);
        Unregister(*c);
        c->Kill();
    }
    object.life_->alive = false;
    // Done while the object still exists, so the parent is not left with a pointer to a deleted
    // child.
    object.transform().DetachFromParent();
    object.scene().Remove(object);  // deletes the object
}

}  // namespace pobbin
