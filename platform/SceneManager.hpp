#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pobbin {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load. progress reaches 1 exactly when the load completes.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool failed = false;  // the scene name or index is not in the build list
};

// The build list of scenes (builders by name, in build order) and scene loading.
// Loads take effect at the end of the frame; an asynchronous load completes one frame later.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    static void Register(std::string name, SceneBuilder builder);  // appended to the build order
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int index);  // "" when out of range
    static int GetBuildIndexByName(std::string_view name);    // -1 when unknown

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene& GetActiveScene();

    // Builds a scene from the list now (used at start-up and by tests).
    static Scene* LoadNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
};

}  // namespace pobbin
