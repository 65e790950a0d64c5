#pragma once
#include <filesystem>
#include <memory>

namespace pobbin {

class Scene;
class SceneObject;
struct EditorSession;
struct StageDescription;

// The stage editor's scenes: the editor itself and the test play of the stage being made, and the
// "Make a stage" entry of the title page.
class EditorScene {
public:
    static constexpr const char* SCENE_NAME = "Editor";
    static constexpr const char* PLAY_SCENE_NAME = "EditorPlay";

    // `file`, when given, is the stage the run's first editor opens (pobbin edit FILE).
    static void Register(const std::filesystem::path& file = {});
    static void BuildMenuEntry(SceneObject& titlePage);

private:
    static void Build(const std::filesystem::path& file);
    static void BuildPlay();
    static EditorSession& Session(const std::filesystem::path& file);
};

}  // namespace pobbin
