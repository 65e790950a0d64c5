#pragma once
#include <filesystem>

#include "platform/Vector3.hpp"

namespace pobbin {

class ParserManager;
class Scene;
class SceneObject;

// The scene of the spreadsheet stage builder: the hero, the start point and the goal (each on its own
// pad), pickables waiting off stage, the templates and ground materials the builder copies, and the
// managers, opening show and light every stage has. Its builder lays the sheet out when the scene
// starts, and the camera then frames what was built.
class SheetScene {
public:
    static constexpr const char* SCENE_NAME = "SheetStage";
    static constexpr int PICKABLES = 10;
    static constexpr const char* CUBE = "SheetCube";
    static constexpr const char* PUSH = "SheetPush";
    static constexpr const char* SPIN = "SheetSpin";
    static constexpr const char* TELEPORT = "SheetTeleport";

    // An empty file reads the builder's default sheet.
    explicit SheetScene(std::filesystem::path file) : file_(std::move(file)) {}
    void Build(Scene& scene);
    static void RegisterTemplates();
    // Points the main camera at everything the builder placed.
    static void FrameCamera(const ParserManager& builder);

private:
    std::filesystem::path file_;
};

}  // namespace pobbin
