/*
 * Creates the objects of the spreadsheet stage and hands them to a ParserManager, which does the
 * laying out later, in its Start. Build registers the templates under the names it then gives the
 * builder, makes provisional pads, the hero and switched-off pickables, and fills in the builder's
 * fields. Those fields have to be set before the builder starts. When the builder reports that
 * drawing has ended, FrameCamera measures what stands in the scene and places the camera.
 */
#include "content/SheetScene.hpp"

#include <algorithm>

#include "content/ParserManager.hpp"
#include "flow/GameManager.hpp"
#include "content/StageBuilder.hpp"
#include "content/StageLook.hpp"
#include "content/StageSounds.hpp"
#include "core/UnitMovement.hpp"
#include "mechanics/BlockLooks.hpp"
#include "mechanics/EventBlockPush.hpp"
#include "mechanics/EventBlockSpin.hpp"
#include "mechanics/InitialPoint.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Layers.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

namespace {
// Must equal the step between cells in ParserManager::GridPosition, or neighbouring blocks would
// overlap or leave gaps.
constexpr float CELL = 2.0f;

// The hero's authored facing and the sheet stage's thresholds.
StageDescription AuthoredStage() {
    StageDescription d;
    d.name = "Spreadsheet stage";
    d.moves = 20;
    d.jumps = 4;
    // Columns and rows have to agree with the one-cell grid below. Its single start cell carries
    // the facing, from which the sheet's start codes then turn the hero.
    d.columns = d.rows = 1;
    d.bypassPattern = true;  // the sheet's own material cycle is its look, not the world's checkerboard
    StageDescription::Cell start;
    start.kind = StageDescription::Cell::Kind::Start;
    start.direction = Direction::Up;
    d.grid = {{start}};
    return d;
}

// A block of one cell whose top face is its parent's origin, so a template copied to a cell's
// position stands with its top where the hero walks.
SceneObject* CellBlock(Transform* parent, const Material& look) {
    SceneObject* block = SceneObject::Create("Block", parent);
    block->SetTag("Ground");
    block->layer = Layers::NameToLayer("Ground");
    // Half a cell down: a cube of side 2 centred at y = -1 reaches from -2 to 0.
    block->transform().SetLocalPosition({0, -CELL / 2, 0});
    block->AddComponent<BoxCollider>()->size = {CELL, CELL, CELL};
    BlockLooks::AddCellMesh(*block, look);
    return block;
}

void RegisterTemplate(const char* name, std::function<void(SceneObject& block)> dress, Material look) {
    // The first registration of a name stays, so building the scene again does not register it
    // twice.
    if (Resources::HasPrefab(name)) return;
    // The material and the dressing function are captured by value because they are used long
    // after this call. The name is captured as a bare pointer, so it must be a string that lasts,
    // as the class constants do.
    Resources::RegisterPrefab(name, [name, dress, look](Transform* parent) {
        // The root stays empty and the block hangs below it, so ParserManager can set the root's
        // position without losing the block's downward offset.
        SceneObject* root = SceneObject::Create(name, parent);
        SceneObject* block = CellBlock(&root->transform(), look);
        if (dress) dress(*block);
        return root;
    });
}

// ParserManager cycles through these for ground cells. The first is also the look of the ground
// template, which shows only if no material is applied to a copy.
std::vector<Material> GroundMaterials() {
    return {Material("SheetGround0", Color::FromBytes(140, 204, 118)), Material("SheetGround1", Color::FromBytes(118, 188, 140)),
            Material("SheetGround2", Color::FromBytes(160, 206, 150))};
}

SceneObject* Pad(const char* name, Vector3 at, const Material& look) {
    SceneObject* root = SceneObject::Create(name);
    root->transform().SetPosition(at);
    // The block becomes child 0 of the pad, which Build counts on when it hands the goal's block
    // over.
    CellBlock(&root->transform(), look);
    return root;
}
}  // namespace

void SheetScene::RegisterTemplates() {
    RegisterTemplate(CUBE, nullptr, GroundMaterials()[0]);
    // Runs for each copy, so every block has its own component and icon. The direction is not set
    // here: ParserManager sets it once the copy is in place.
    RegisterTemplate(PUSH, [](SceneObject& block) {
        auto* push = block.AddComponent<EventBlockPush>();
        push->sounds = StageBlockSounds();
        push->iconRenderer = BlockLooks::AddTopIcon(block, "push-1");
        push->push1Sprite = "push-1";
        push->push2Sprite = "push-2";
        push->push3Sprite = "push-3";
    }, BlockLooks::Solid("Push", BlockLooks::PUSH));
    RegisterTemplate(SPIN, [](SceneObject& block) {
        auto* spin = block.AddComponent<EventBlockSpin>();
        spin->iconRenderer = BlockLooks::AddTopIcon(block, "spin-cw");
        spin->sounds = StageBlockSounds();
    }, BlockLooks::Solid("SpinClockwise", BlockLooks::SPIN_CLOCKWISE));
    RegisterTemplate(TELEPORT, nullptr, BlockLooks::Solid("Warp", BlockLooks::WARP_BLUE));
}

void SheetScene::Build(Scene&) {
    StageBuilder::RegisterStageAssets();
    RegisterTemplates();
    // Declared before the stage builder so that it outlives it.
    const StageDescription authored = AuthoredStage();
    StageBuilder stage(authored);
    // First, so it lays the sheet out before the other parts of the scene start.
    auto* builder = SceneObject::Create("ParserManager")->AddComponent<ParserManager>();
    stage.BuildCameraAndLight();

    // Provisional places, (12, 0, 24) here and (12, 0, 26) for the goal. Each pad stays there if
    // the sheet is refused or has no cell for it.
    SceneObject* start = Pad("Start point", ParserManager::GridPosition(0, 0), StageLook::Ground(0, 0, 0));
    stage.starts_.push_back(start->AddComponent<InitialPoint>());
    SceneObject* goal = Pad("Goal", ParserManager::GridPosition(0, 1), StageLook::Ground(0, 0, 0));
    stage.BuildGoal(goal->transform().GetChild(0)->gameObject());
    stage.BuildHero();
    SceneObject* holder = SceneObject::Create("Platforms");
    for (int i = 0; i < PICKABLES; ++i) {
        SceneObject* item = stage.BuildPickable(0, 0, 1 + i % 2);
        // Off until ParserManager reaches an "A" cell. Items are taken in the order of this list,
        // so items beyond the number of such cells stay hidden.
        item->SetActive(false);
        builder->pickables.emplace_back(item);
    }
    builder->gameManager = stage.BuildManagers();
    stage.BuildShow();

    builder->player = &stage.hero_->gameObject();
    builder->inicialPoint = start;
    builder->end = goal;
    builder->platformsHolder = holder;
    builder->cube = CUBE;
    builder->autoMovePlatform = PUSH;
    builder->autoSpinPlatform = SPIN;
    builder->teleport = TELEPORT;
    builder->materials = GroundMaterials();
    builder->file = file_;
    Ref<ParserManager> self = builder;
    // Captures a checked reference to the builder and nothing of this SheetScene, which need not
    // exist any more when the drawing ends.
    builder->drawingEnded = [self] {
        if (self) FrameCamera(*self);
    };
}

// Finds the box around the start, the goal and all placed blocks on the ground plane. Pickables
// are not measured, as their cells get ground as well.
void SheetScene::FrameCamera(const ParserManager& builder) {
    SceneObject* cam = Object::FindWithTag("MainCamera");
    if (!cam) return;
    std::vector<Vector3> spots;
    for (const Ref<SceneObject>& o : {builder.inicialPoint, builder.end})
        if (o) spots.push_back(o->transform().position());
    if (builder.platformsHolder)
        for (Transform* child : builder.platformsHolder->transform().children()) spots.push_back(child->position());
    // Without a single spot there is no front element to start the box from, and the camera stays
    // as it is.
    if (spots.empty()) return;
    Vector3 low = spots.front(), high = spots.front();
    for (const Vector3& p : spots) {
        low = {std::min(low.x, p.x), 0, std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), 0, std::max(high.z, p.z)};
    }
    // Framed as every stage is.
    const StageBuilder::CameraView view = StageBuilder::FrameStage((low + high) * 0.5f, std::max(high.x - low.x, high.z - low.z) + CELL);
    cam->transform().SetPosition(view.eye);
    cam->transform().SetRotation(Quaternion::LookRotation(view.aim - view.eye));
}

}  // namespace pobbin
