#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.hpp"
#include "platform/Ref.hpp"
#include "platform/RoutineScheduler.hpp"
#include "platform/Translations.hpp"

namespace pobbin {

class Backend;
class Component;
class Scene;
class SceneObject;
class SceneManager;

// The running engine: loaded scenes, the per-frame loop and its systems. One exists at a time.
//
// Frame order: input poll -> time -> fixed steps -> pending Starts -> Update -> routines waiting for
// a frame, a time span or a condition -> tweens -> LateUpdate -> render -> end-of-frame routines ->
// deferred destruction and scene switches.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool HasCurrent();

    void SetBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }

    // Runs one frame covering unscaledDelta seconds of real time. False when the platform asked to quit.
    bool Frame(float unscaledDelta);

    template <typename T>
    T* GetSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemIndex_[std::type_index(typeid(T))] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }

    // Scenes currently loaded, the active one, and the scene of objects that survive loads.
    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& CreateScene(std::string name, int buildIndex, bool makeActive);
    void UnloadScenesExceptPersistent();
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    void MoveToPersistent(SceneObject& object);
    void MoveSubtree(SceneObject& object, Scene& target);
    // Where SceneObject::Create puts new objects: the scene being built, else the active scene.
    Scene& creationScene() { return creationTarget_ ? *creationTarget_ : activeScene(); }
    void SetCreationTarget(Scene* scene) { creationTarget_ = scene; }
    // Scene switches run after deferred destruction at the end of the frame.
    void QueueSceneSwitch(std::function<void()> action) { sceneSwitches_.push_back(std::move(action)); }

    // While building, creation steps wait until the outermost build ends, so builders can set
    // authored fields before Awake runs, and every Awake of a load runs before any Start.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    void DestroyLater(SceneObject& object, float delaySeconds);
    void DestroyLater(Component& component);
    void QueueEndOfFrame(std::function<void()> action) { endOfFrameActions_.push_back(std::move(action)); }

    RoutineScheduler& routines() { return routines_; }
    // The language every label is drawn in.
    Translations& translations() { return translations_; }

    // Bookkeeping called by components as their life-cycle state changes.
    void QueueForRefresh(Component& c) { pendingRefresh_.push_back(&c); }
    void QueueStart(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);

    // Destroys the object and its children now (used at the end of a frame and by scene unloads).
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);

private:
    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedSteps();
    void ProcessDestruction();
    void RunList(std::vector<Component*>& list, bool& holes, bool late);
    static void CompactList(std::vector<Component*>& list, bool late);

    Backend* backend_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* creationTarget_ = nullptr;
    std::vector<std::function<void()>> sceneSwitches_;
    RoutineScheduler routines_;
    Translations translations_;

    int buildDepth_ = 0;
    std::vector<Component*> pendingRefresh_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;
    bool updateHoles_ = false;
    bool lateHoles_ = false;

    struct TimedDestroy {
        Ref<SceneObject> object;
        double when;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::function<void()>> endOfFrameActions_;
    double fixedAccumulator_ = 0;
};

}  // namespace pobbin
