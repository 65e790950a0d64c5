/*
 * Keeps the build list of scene names and builders and turns load requests into queued scene
 * switches. A scene's position in the list is its build index, and requests by name are resolved
 * to that index first. Both the plain and the asynchronous path end in LoadNow, which makes the
 * scene and runs its builder. The asynchronous path also shares an operation object with the
 * caller, through which progress is reported.
 */
#include "platform/SceneManager.hpp"

#include <vector>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace pobbin {

namespace {
struct Entry {
    std::string name;
    SceneManager::SceneBuilder builder;
};

std::vector<Entry>& Registry() {
    // Created on the first call, so scenes can be registered from static initialisers in any
    // order.
    static std::vector<Entry> entries;
    return entries;
}

bool ValidIndex(int index) { return index >= 0 && index < static_cast<int>(Registry().size()); }

void ReportUnknown(std::string_view what) {
    std::string line = "scene ";
    line.append(what).append(" is not in the build list");
    Log::Error("scenes", line);
}

// "#3": a build index as the log names it. Built by appending, which also keeps an old compiler's
// false alarm about overlapping copies in `"#" + std::to_string(i)` quiet.
std::string IndexName(int index) {
    std::string name = "#";
    name += std::to_string(index);
    return name;
}

std::string Quoted(std::string_view sceneName) {
    std::string name = "'";
    name.append(sceneName).append("'");
    return name;
}

// The asynchronous load: the first frame end reports 0.9 (ready), the next one loads and reports 1.
void StepAsync(int index, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
    // A fresh operation starts below 0.9 and queues itself once more; the second time the stored
    // 0.9f is no longer less than itself, so the load goes ahead.
    if (op->progress < 0.9f) {
        op->progress = 0.9f;
        Engine::Current().QueueSceneSwitch([index, mode, op] { StepAsync(index, mode, op); });
        return;
    }
    SceneManager::LoadNow(index, mode);
    op->progress = 1;
    // Set after the load, so code polling the operation finds the builder already run.
    op->isDone = true;
}
}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
    for (Entry& e : Registry()) {
        if (e.name == name) {
            // Replacing only the builder keeps the scene's build index: registering the first of
            // three names again leaves it at 0.
            e.builder = std::move(builder);
            return;
        }
    }
    Registry().push_back({std::move(name), std::move(builder)});
}

void SceneManager::ClearRegistry() { Registry().clear(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    // An index outside the list gives an empty name and no log line.
    return ValidIndex(index) ? Registry()[static_cast<std::size_t>(index)].name : std::string();
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    for (std::size_t i = 0; i < Registry().size(); ++i)
        if (Registry()[i].name == name) return static_cast<int>(i);
    // Stands for an unknown name, and also fails ValidIndex if passed on as an index.
    return -1;
}

Scene* SceneManager::LoadNow(int index, LoadSceneMode mode) {
    // Checked again although LoadScene has done so, because the list may have changed while the
    // switch was queued.
    if (!ValidIndex(index)) {
        ReportUnknown(IndexName(index));
        return nullptr;
    }
    Engine& engine = Engine::Current();
    // Copy: a builder may register scenes itself.
    Entry entry = Registry()[static_cast<std::size_t>(index)];
    // A single load clears the other scenes before the new one exists, so its builder does not
    // meet their objects; an additive load leaves them in place.
    if (mode == LoadSceneMode::Single) engine.UnloadScenesExceptPersistent();
    Scene& scene = engine.CreateScene(entry.name, index, mode == LoadSceneMode::Single);
    // The target is set only for the length of the builder call and cleared before the build is
    // ended.
    engine.SetCreationTarget(&scene);
    engine.BeginBuild();
    entry.builder(scene);
    engine.SetCreationTarget(nullptr);
    engine.EndBuild();
    return &scene;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = GetBuildIndexByName(name);
    if (index < 0) return ReportUnknown(Quoted(name));
    LoadScene(index, mode);
}

void SceneManager::LoadScene(int index, LoadSceneMode mode) {
    if (!ValidIndex(index)) return ReportUnknown(IndexName(index));
    // Index and mode are captured by value, since the switch runs after this call's arguments are
    // gone.
    Engine::Current().QueueSceneSwitch([index, mode] { LoadNow(index, mode); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = GetBuildIndexByName(name);
    if (index < 0) {
        ReportUnknown(Quoted(name));
        // An unknown name still yields an operation, finished and marked as failed, so a caller
        // waiting on isDone neither hangs nor needs a null test.
        auto op = std::make_shared<AsyncOperation>();
        op->failed = true;
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!ValidIndex(index)) {
        ReportUnknown(IndexName(index));
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // The queued step holds its own share of the operation, so the caller may drop the returned
    // pointer without ending the load.
    Engine::Current().QueueSceneSwitch([index, mode, op] { StepAsync(index, mode, op); });
    return op;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

}  // namespace pobbin
