#include "content/StageBuilder.hpp"

#include <algorithm>

#include "content/StageLook.hpp"
#include "core/LevelScriptableObject.hpp"
#include "core/RankingManager.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/GameEvent.hpp"
#include "flow/GameManager.hpp"
#include "input/GestureInputReader.hpp"
#include "input/KeyboardInputReader.hpp"
#include "input/ScreenInputReader.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Layers.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Sky.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr float CELL = 2.0f;
using Kind = StageDescription::Cell::Kind;
}  // namespace

void StageBuilder::DeclareEvents() {
    for (const char* name : {HERO_START_MOVEMENT, HERO_START_JUMP, HERO_BONK, HERO_IMPOSSIBLE_MOVE, HERO_END_MOVEMENT})
        GameEvent::Declare(name);
}

Vector3 StageBuilder::CellTop(int column, int row) const {
    return stage_.CellPosition(column, row, stage_.At(column, row).level);
}

// A cube whose top face is the cell's ground at its level.
SceneObject* StageBuilder::Platform(int column, int row, int level) {
    SceneObject* o = SceneObject::Create("Platform " + std::to_string(column) + "," + std::to_string(row));
    o->SetTag("Ground");
    o->layer = Layers::NameToLayer("Ground");
    Vector3 top = stage_.CellPosition(column, row, level);
    o->transform().SetPosition(top - Vector3{0, CELL / 2, 0});
    o->transform().SetLocalScale({CELL, CELL, CELL});
    o->AddComponent<BoxCollider>();  // a unit box, scaled with the block
    o->AddComponent<MeshRenderer>(MeshFactory::BevelledCube(), StageLook::Ground(column, row, level));
    return o;
}

void StageBuilder::BuildCells() {
    for (int row = 0; row < stage_.rows; ++row)
        for (int col = 0; col < stage_.columns; ++col) {
            const auto& cell = stage_.At(col, row);
            if (cell.kind == Kind::Hole) continue;
            SceneObject* block = Platform(col, row, cell.level);
            if (cell.kind == Kind::Goal) block->GetComponent<MeshRenderer>()->material = StageLook::Goal();
        }
}

void StageBuilder::BuildHero() {
    auto [col, row] = stage_.FindStart();
    SceneObject* o = SceneObject::Create("Hero");
    o->SetTag("Player");
    o->transform().SetPosition(CellTop(col, row));

    SceneObject* model = SceneObject::Create("Model", &o->transform());
    model->transform().SetLocalScale({1.25f, 1.25f, 1.25f});
    model->AddComponent<MeshRenderer>(MeshFactory::Hero(), StageLook::Hero());
    SceneObject* tail = SceneObject::Create("Trail", &o->transform());
    tail->transform().SetLocalPosition({0, 0.5f, 0});
    auto* trail = tail->AddComponent<TrailRenderer>();
    trail->startColor = Color(1, 0.85f, 0.88f, 0.75f);
    trail->endColor = Color(1, 0.7f, 0.8f, 0);

    o->AddComponent<UnitResources>();
    hero_ = o->AddComponent<UnitMovement>();
    hero_->facingDirection = stage_.At(col, row).direction;
    // Tuned so a move feels crisp: a step is a fifth of a second, a jump a little longer.
    hero_->cooldownDuration = 0.02f;
    hero_->shortHopDuration = 0.2f;
    hero_->bigHopDuration = 0.36f;
    hero_->warpDuration = 0.22f;
    hero_->shortHopForce = 0.7f;
    hero_->bigHopForce = 1.8f;
    hero_->modelAnchor = &model->transform();
    hero_->startMovementEvent = GameEvent::GetEvent(HERO_START_MOVEMENT);
    hero_->startJumpEvent = GameEvent::GetEvent(HERO_START_JUMP);
    hero_->onBonkEvent = GameEvent::GetEvent(HERO_BONK);
    hero_->impossibleMoveEvent = GameEvent::GetEvent(HERO_IMPOSSIBLE_MOVE);
    hero_->endMovementEvent = GameEvent::GetEvent(HERO_END_MOVEMENT);

    // The body that goals, pickables and switches feel; above the ground so it never touches it.
    auto* body = o->AddComponent<BoxCollider>();
    body->center = {0, 0.7f, 0};
    body->size = {0.8f, 0.8f, 0.8f};
    o->AddComponent<KeyboardInputReader>();
    o->AddComponent<GestureInputReader>();
    o->AddComponent<ScreenInputReader>();
}

std::shared_ptr<const LevelScriptableObject> StageBuilder::Thresholds() const {
    auto level = std::make_shared<LevelScriptableObject>();
    level->name = stage_.name;
    level->moves = stage_.moves;
    level->jumps = stage_.jumps;
    level->silverMoves = stage_.silverMoves;
    level->silverJumps = stage_.silverJumps;
    level->bronzeMoves = stage_.bronzeMoves;
    level->bronzeJumps = stage_.bronzeJumps;
    return level;
}

void StageBuilder::BuildManagers() {
    SceneObject::Create("RankingManager")->AddComponent<RankingManager>();
    auto* gm = SceneObject::Create("GameManager")->AddComponent<GameManager>();
    gm->levelData = Thresholds();
    gm->levels = WorldDataScriptableObject::GetWorldData();
}

void StageBuilder::BuildCameraAndLight() {
    // Frame the whole stage from the near side, looking down at a slant.
    Vector3 centre{(stage_.columns - 1) * CELL / 2, 0, (stage_.rows - 1) * CELL / 2};
    float extent = std::max(stage_.columns, stage_.rows) * CELL;
    Vector3 eye = centre + Vector3{0.12f * extent, 1.05f * extent + 4, -0.95f * extent - 4};
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(eye);
    cam->transform().SetRotation(Quaternion::LookRotation(centre - eye));
    cam->AddComponent<Camera>()->fieldOfView = 38;
    cam->AddComponent<Sky>();

    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetRotation(Quaternion::LookRotation(Vector3{0.45f, -1.0f, 0.55f}));
    sun->AddComponent<Light>();
}

void StageBuilder::Build(Scene&) {
    DeclareEvents();
    BuildCameraAndLight();
    BuildCells();
    BuildHero();
    BuildManagers();
}

}  // namespace pobbin
