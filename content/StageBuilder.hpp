#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/StageRestorer.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

class TutorialManager;
struct PatternData;

class EndLevel;
class GameEvent;
class GameManager;
class InitialPoint;
class LevelScriptableObject;
class RankingManager;
class Scene;
class SceneObject;
class StageHistory;
class StageFraming;
class StagePieces;
class UnitMovement;

// Turns a checked stage file into the stage scene: the platforms and every mechanic of the file, the
// hero with its movement, budget and input, the per-stage managers, the opening show, the goal, the
// camera and the light. The hero, managers, camera and event wiring are the same for every stage;
// the file gives the rest.
class StageBuilder {
public:
    explicit StageBuilder(const StageDescription& stage);
    ~StageBuilder();
    void Build(Scene& scene);

    // Names of the event assets every stage shares.
    static constexpr const char* HERO_START_MOVEMENT = "HeroStartMovement";
    static constexpr const char* HERO_START_JUMP = "HeroStartJump";
    static constexpr const char* HERO_BONK = "HeroBonk";
    static constexpr const char* HERO_IMPOSSIBLE_MOVE = "HeroImpossibleMove";
    static constexpr const char* HERO_END_MOVEMENT = "HeroEndMovement";
    static constexpr const char* HERO_FELL = "HeroFell";
    static constexpr const char* PLATFORMS_SHOW_STARTED = "PlatformsShowStarted";
    static constexpr const char* PLATFORMS_SHOW_COMPLETED = "PlatformsShowCompleted";
    static constexpr const char* PICKABLES_SHOW_COMPLETED = "PickablesShowCompleted";
    static constexpr const char* GOAL_REACHED = "GoalReached";
    // With --seed the opening show's random delays repeat from run to run.
    static inline std::optional<std::uint32_t> randomSeed;
    // Declares the shared event assets and the templates stages use; safe to call again.
    static void RegisterStageAssets();
    // One cell's block as the stage starts with it (undo brings crumbled blocks back this way).
    SceneObject* BuildCell(int column, int row);
    // Where the camera stands and what it looks at to frame a stage of that middle and size.
    struct CameraView {
        Vector3 eye, aim;
    };
    static CameraView FrameStage(const Vector3& centre, float extent);

private:
    friend class SheetScene;  // builds its authored hero, managers and show the way every stage does
    SceneObject* Platform(int column, int row, int level);
    void BuildCells();
    void ShadeHoleSides(SceneObject& block, int column, int row) const;
    SceneObject* BuildPickable(int column, int row, int kind);
    void BuildGoal(SceneObject& block);
    void BuildDoor(SceneObject& block);
    void BuildHero();
    void BuildHeroLooks(SceneObject& hero);
    GameManager* BuildManagers();
    void BuildHistory();
    void HandOverRules(StageHistory& history);
    void BuildHud(RankingManager& ranking, GameManager& manager);
    void ConnectManager(GameManager& manager);
    // Hands the stage's manager to every piece built before it that asks it something.
    void HandOverManager(GameManager& manager);
    void BuildShow();
    TutorialManager* BuildTutorial() const;
    std::shared_ptr<const PatternData> WorldLook() const;
    void BuildCameraAndLight();
    std::vector<Vector3> FramedPoints() const;
    std::shared_ptr<const LevelScriptableObject> Thresholds() const;
    Vector3 CellTop(int column, int row) const;

    const StageDescription& stage_;
    std::unique_ptr<StagePieces> pieces_;
    UnitMovement* hero_ = nullptr;
    StageFraming* framing_ = nullptr;
    StageRestorer::Objects objects_;  // what undo puts back in place, as it is built
    std::vector<EndLevel*> goals_;
    std::vector<InitialPoint*> starts_;
};

}  // namespace pobbin
