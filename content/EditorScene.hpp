#pragma once
#include <filesystem>
#include <memory>

#include "editor/EditorPlatform.hpp"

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

    // Where Copy code writes and Paste code reads when the build has no clipboard of its own.
    static constexpr const char* CODE_FILE = "stage-code.txt";

    // `file`, when given, is the stage the run's first editor opens (pobbin edit FILE); `platform`
    // is the build's clipboard and compression, when it has its own.
    static void Register(const std::filesystem::path& file = {}, EditorPlatform platform = {});
    static void BuildMenuEntry(SceneObject& titlePage);

private:
    static void Build(const std::filesystem::path& file, EditorPlatform platform);
    static void BuildPlay();
    static EditorSession& Session(const std::filesystem::path& file);
};

}  // namespace pobbin
