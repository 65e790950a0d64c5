#pragma once
#include <memory>
#include <string>

#include "stages/StageDescription.hpp"

namespace pobbin {

class Scene;
class SceneObject;
class UnitMovement;
class LevelScriptableObject;

// Turns a checked stage file into the stage scene: the platforms and every mechanic of the file, the
// hero with its movement, budget and input, the per-stage managers, the camera and the light. The
// hero, managers, camera and event wiring are the same for every stage; the file gives the rest.
class StageBuilder {
public:
    explicit StageBuilder(const StageDescription& stage) : stage_(stage) {}
    void Build(Scene& scene);

    // Names of the hero's event assets, shared by every stage.
    static constexpr const char* HERO_START_MOVEMENT = "HeroStartMovement";
    static constexpr const char* HERO_START_JUMP = "HeroStartJump";
    static constexpr const char* HERO_BONK = "HeroBonk";
    static constexpr const char* HERO_IMPOSSIBLE_MOVE = "HeroImpossibleMove";
    static constexpr const char* HERO_END_MOVEMENT = "HeroEndMovement";
    static void DeclareEvents();

private:
    SceneObject* Platform(int column, int row, int level);
    void BuildCells();
    void BuildHero();
    void BuildCameraAndLight();
    void BuildManagers();
    std::shared_ptr<const LevelScriptableObject> Thresholds() const;
    Vector3 CellTop(int column, int row) const;

    const StageDescription& stage_;
    UnitMovement* hero_ = nullptr;
};

}  // namespace pobbin
