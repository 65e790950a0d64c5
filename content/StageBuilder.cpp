#include "content/StageBuilder.hpp"

#include <algorithm>

#include "content/SkinContent.hpp"
#include "content/StageDevOverlay.hpp"
#include "content/LoaderScene.hpp"
#include "content/StageHud.hpp"
#include "content/StageSounds.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "content/StageLook.hpp"
#include "content/StagePieces.hpp"
#include "content/StageScenery.hpp"
#include "content/TutorialBuilder.hpp"
#include "core/GameEvent.hpp"
#include "core/FailSequence.hpp"
#include "core/GameEventListener.hpp"
#include "core/LevelScriptableObject.hpp"
#include "core/PlayerEffects.hpp"
#include "core/RankingManager.hpp"
#include "core/TimeManager.hpp"
#include "core/UnitAnimationListener.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitHeightCheck.hpp"
#include "core/UnitResources.hpp"
#include "core/UnitShadowController.hpp"
#include "flow/GameManager.hpp"
#include "flow/HUDManager.hpp"
#include "flow/PlayerInterface.hpp"
#include "flow/ResultsPanel.hpp"
#include "flow/TutorialData.hpp"
#include "flow/TutorialManager.hpp"
#include "flow/StageHistory.hpp"
#include "input/GestureInputReader.hpp"
#include "input/KeyboardInputReader.hpp"
#include "input/ScreenInputController.hpp"
#include "input/ScreenInputReader.hpp"
#include "menus/MenuManager.hpp"
#include "mechanics/BlockLooks.hpp"
#include "mechanics/CollectableManager.hpp"
#include "mechanics/DispatchableEventBarrier.hpp"
#include "mechanics/DispatchableEventMover.hpp"
#include "mechanics/EndLevel.hpp"
#include "mechanics/EventBlockBreak.hpp"
#include "mechanics/EventBlockPush.hpp"
#include "mechanics/EventBlockSpin.hpp"
#include "mechanics/InitialPoint.hpp"
#include "mechanics/LateEventCountdown.hpp"
#include "mechanics/OpenDoor.hpp"
#include "mechanics/PickableAnimation.hpp"
#include "mechanics/PickableItem.hpp"
#include "mechanics/PickableTrigger.hpp"
#include "mechanics/StartPickables.hpp"
#include "mechanics/StartPlatforms.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Layers.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sky.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "presentation/HudLayout.hpp"
#include "services/AnalyticsDispatcher.hpp"
#include "presentation/StageFraming.hpp"
#include "stages/PatternHandler.hpp"
#include "stages/StageRules.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr float CELL = 2.0f;
constexpr float AIM_BEYOND = 0.1f;  // of the stage's extent
constexpr float STAND_OFF = 1.15f;
constexpr float PICKABLES_SHOW_SECONDS = 6.0f;  // the longest the items take to pop up, one by one
using Kind = StageDescription::Cell::Kind;

ParticleSystem* Burst(SceneObject& parent, const char* name, Color colour, int count) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = count;
    ps->startColor = colour;
    ps->endColor = Color(colour.r, colour.g, colour.b, 0);
    return ps;
}
}  // namespace

StageBuilder::StageBuilder(const StageDescription& stage)
    : stage_(stage),
      pieces_(std::make_unique<StagePieces>(stage, [this](int c, int r, int level) { return Platform(c, r, level); })) {}

StageBuilder::~StageBuilder() = default;

void StageBuilder::RegisterStageAssets() {
    StageLook::RegisterSprites();
    for (const char* name : {HERO_START_MOVEMENT, HERO_START_JUMP, HERO_BONK, HERO_IMPOSSIBLE_MOVE, HERO_END_MOVEMENT, HERO_FELL,
                             PLATFORMS_SHOW_STARTED, PLATFORMS_SHOW_COMPLETED, PICKABLES_SHOW_COMPLETED, GOAL_REACHED})
        GameEvent::Declare(name);
    for (const char* name : {"LevelStarted", "LevelFinished", "RankLowered"}) GameEvent::Declare(name);
    if (!Resources::HasPrefab("MoverArrow")) {
        Resources::RegisterPrefab("MoverArrow", [](Transform* parent) {
            SceneObject* o = SceneObject::Create("Arrow", parent);
            o->AddComponent<SpriteRenderer>("arrow-1", BlockLooks::ICON);
            return o;
        });
    }
    if (!Resources::HasPrefab("Smoke")) {
        Resources::RegisterPrefab("Smoke", [](Transform* parent) {
            SceneObject* o = SceneObject::Create("Smoke", parent);
            auto* ps = o->AddComponent<ParticleSystem>();
            ps->playOnAwake = false;  // the effect plays it once placed
            ps->burstCount = 10;
            ps->startColor = Color(1, 1, 1, 0.7f);
            ps->endColor = Color(1, 1, 1, 0);
            ps->sprite = "soft-dot";
            Object::Destroy(o, 1.5f);
            return o;
        });
    }
    if (!Resources::HasPrefab("PickSparkle")) {
        Resources::RegisterPrefab("PickSparkle", [](Transform* parent) {
            SceneObject* o = SceneObject::Create("Sparkle", parent);
            auto* ps = o->AddComponent<ParticleSystem>();
            ps->burstCount = 24;
            ps->startColor = Color(0.6f, 0.85f, 1, 1);
            ps->endColor = Color(1, 1, 1, 0);
            ps->sprite = "star";
            o->transform().SetLocalScale({1, 1, 1});
            return o;
        });
    }
}

Vector3 StageBuilder::CellTop(int column, int row) const {
    return stage_.CellPosition(column, row, stage_.At(column, row).level);
}

// A cube whose top face is the cell's ground at its level. The block itself stays unscaled, so the
// icons, triggers and markers on it are placed in world units; its look is a scaled child.
SceneObject* StageBuilder::Platform(int column, int row, int level) {
    SceneObject* o = SceneObject::Create("Platform " + std::to_string(column) + "," + std::to_string(row));
    o->SetTag("Ground");
    o->layer = Layers::NameToLayer("Ground");
    Vector3 top = stage_.CellPosition(column, row, level);
    o->transform().SetPosition(top - Vector3{0, CELL / 2, 0});
    o->AddComponent<BoxCollider>()->size = {CELL, CELL, CELL};
    BlockLooks::AddCellMesh(*o, StageLook::Ground(column, row, level));
    objects_.cells[{column, row}] = o;
    return o;
}

SceneObject* StageBuilder::BuildCell(int column, int row) {
    const auto& cell = stage_.At(column, row);
    if (cell.kind == Kind::Hole || cell.kind == Kind::Piece) return nullptr;  // pieces come from StagePieces
    SceneObject* block = Platform(column, row, cell.level);
    auto paint = [block](const char* name, Color c) {
        block->GetComponentInChildren<MeshRenderer>()->material = BlockLooks::Solid(name, c);
    };
    switch (cell.kind) {
        case Kind::Goal: BuildGoal(*block); break;
        case Kind::Start: {
            // The start marker sits on the top face, where the hero stands.
            SceneObject* marker = SceneObject::Create("Start", &block->transform());
            marker->transform().SetLocalPosition({0, CELL / 2, 0});
            starts_.push_back(marker->AddComponent<InitialPoint>());
            break;
        }
        case Kind::Push: {
            paint("Push", BlockLooks::PUSH);
            auto* push = block->AddComponent<EventBlockPush>();
            push->sounds = StageBlockSounds();
            push->iconRenderer = BlockLooks::AddTopIcon(*block, "push-1");
            push->push1Sprite = "push-1";
            push->push2Sprite = "push-2";
            push->push3Sprite = "push-3";
            push->force = cell.force;
            push->direction = cell.direction;
            break;
        }
        case Kind::Spin: {
            auto* spin = block->AddComponent<EventBlockSpin>();
            spin->sounds = StageBlockSounds();
            spin->iconRenderer = BlockLooks::AddTopIcon(*block, "spin-cw");
            spin->rotationType = cell.rotation;
            break;
        }
        case Kind::Break: {
            paint("Break", BlockLooks::BREAK);
            BlockLooks::AddTopIcon(*block, "crumble", StageLook::CRUMBLE_ICON);
            auto* crumble = block->AddComponent<EventBlockBreak>();
            crumble->breakFX = Burst(*block, "Crumbs", BlockLooks::BREAK, 20);
            crumble->sounds = StageBlockSounds();
            break;
        }
        case Kind::Warp: pieces_->AddWarp(*block, cell.colour); break;
        case Kind::Swapper: pieces_->AddSwapper(*block, cell.colour); break;
        case Kind::Door: BuildDoor(*block); break;
        default: break;
    }
    return block;
}

// A cube's side that faces a hole inside the stage is shaded, so from the camera's slant the hole
// reads as a drop between the blocks and not as one more row of the same green.
void StageBuilder::ShadeHoleSides(SceneObject& block, int column, int row) const {
    const struct {
        int dc, dr;
        Vector3 out;
    } sides[] = {{0, 1, {0, 0, -1}}, {0, -1, {0, 0, 1}}, {1, 0, {1, 0, 0}}, {-1, 0, {-1, 0, 0}}};
    for (const auto& side : sides) {
        const int c = column + side.dc, r = row + side.dr;
        if (c < 0 || r < 0 || c >= stage_.columns || r >= stage_.rows || stage_.At(c, r).kind != Kind::Hole) continue;
        SceneObject* shade = SceneObject::Create("Hole shade", &block.transform());
        shade->transform().SetLocalPosition(side.out * (CELL / 2 + 0.01f));
        shade->transform().SetLocalScale(side.out.x != 0 ? Vector3{0.02f, CELL * 0.9f, CELL * 0.9f} : Vector3{CELL * 0.9f, CELL * 0.9f, 0.02f});
        Material look("Hole shade", Color(0.05f, 0.07f, 0.16f, 0.4f));
        look.transparent = true;
        look.unlit = true;
        shade->AddComponent<MeshRenderer>(MeshFactory::Cube(), look);
    }
}

void StageBuilder::BuildCells() {
    for (int row = 0; row < stage_.rows; ++row)
        for (int col = 0; col < stage_.columns; ++col)
            if (SceneObject* block = BuildCell(col, row)) ShadeHoleSides(*block, col, row);
    pieces_->Build();
    for (int row = 0; row < stage_.rows; ++row)
        for (int col = 0; col < stage_.columns; ++col)
            if (int kind = stage_.At(col, row).pickable) BuildPickable(col, row, kind);
}

// The goal: a lavender block with a star on top and a flag at its back corner, so it reads as the
// goal at a glance, and a trigger above it that ends the stage when the hero enters.
void StageBuilder::BuildGoal(SceneObject& block) {
    block.name = "EndPortalPrefab";  // the world's look passes the goal by, whatever it carries
    block.GetComponentInChildren<MeshRenderer>()->material = StageLook::Goal();
    StageLook::AddGoalMarks(block);
    SceneObject* goal = SceneObject::Create("Goal", &block.transform());
    auto* volume = goal->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 1.0f + 0.7f, 0};
    volume->size = {1.0f, 1.2f, 1.0f};
    auto* end = goal->AddComponent<EndLevel>();
    end->sounds = StageBlockSounds();
    goals_.push_back(end);
    end->endSplash = Burst(*goal, "Splash", Color(1, 0.9f, 0.5f, 1), 40);
    end->endRay = Burst(*goal, "Ray", Color(1, 0.95f, 0.7f, 1), 20);
    end->onReachGoalEvent = GameEvent::GetEvent(GOAL_REACHED);
}

// A door: a shield one level up that blocks steps until every pickable of the stage is collected.
void StageBuilder::BuildDoor(SceneObject& block) {
    SceneObject* door = SceneObject::Create("Door", &block.transform());
    door->SetTag("Ground");
    door->transform().SetLocalPosition({0, CELL, 0});
    auto* blocker = door->AddComponent<BoxCollider>();
    blocker->size = {CELL, CELL, CELL};
    SceneObject* shield = StageLook::AddDoorShield(*door);
    auto* open = door->AddComponent<OpenDoor>();
    open->sounds = StageBlockSounds();
    open->boxCollider = blocker;
    open->shield = shield;
    open->particle = Burst(*door, "Opening", Color(0.6f, 0.85f, 1, 1), 30);
}

SceneObject* StageBuilder::BuildPickable(int column, int row, int kind) {
    // The item bobs between local heights 2 and 3 of a holder set so that it floats at chest height.
    SceneObject* holder = SceneObject::Create("Pickable holder");
    holder->transform().SetPosition(CellTop(column, row) - Vector3{0, 1.4f, 0});
    SceneObject* item = SceneObject::Create("Pickable", &holder->transform());
    item->SetTag("Pickable");
    objects_.pickables.emplace_back(item);
    item->transform().SetLocalPosition({0, PickableAnimation::LOW, 0});
    StageLook::AddGem(*item);
    auto* pickable = item->AddComponent<PickableItem>();
    pickable->sounds = StageBlockSounds();
    pickable->particles = {"PickSparkle"};
    item->AddComponent<PickableAnimation>()->alternateAnimamation = kind == 2;
    SceneObject* still = SceneObject::Create("Pickable volume", &holder->transform());
    still->transform().SetLocalPosition({0, PickableAnimation::LOW, 0});
    auto* volume = still->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {0.8f, 0.8f, 0.8f};
    still->AddComponent<PickableTrigger>()->item = pickable;
    return holder;
}

void StageBuilder::BuildHero() {
    auto [col, row] = stage_.FindStart();
    SceneObject* o = SceneObject::Create("Hero");
    o->SetTag("Player");
    o->transform().SetPosition(CellTop(col, row));

    SceneObject* model = SceneObject::Create("Model", &o->transform());
    model->transform().SetLocalScale({1.25f, 1.25f, 1.25f});
    if (!SkinContent::DressHero(*model)) model->AddComponent<MeshRenderer>(MeshFactory::Hero(), StageLook::Hero());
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
    BuildHeroLooks(*o);
    // A jump goes the way the hero looks; whatever the skin's face, a small arrow on the ground
    // ahead of it turns with it and says which way that is.
    SceneObject* facing = SceneObject::Create("Facing arrow", &o->transform());
    facing->transform().SetLocalPosition({0, 0.05f, 1.2f});
    facing->transform().SetLocalEulerAngles({90, 0, 0});
    facing->AddComponent<SpriteRenderer>("arrow-1", Color(1, 1, 1, 0.9f))->size = {0.75f, 0.75f};
    auto* listener = o->AddComponent<UnitAnimationListener>();
    listener->keys = o->AddComponent<KeyboardInputReader>();
    listener->gesture = o->AddComponent<GestureInputReader>();
    listener->screen = o->AddComponent<ScreenInputReader>();
}

// The blob shadow on the ground under the hero, the stretch guard and the smoke puff of a jump.
void StageBuilder::BuildHeroLooks(SceneObject& hero) {
    SceneObject* shadow = SceneObject::Create("Hero shadow");
    shadow->transform().SetPosition(hero.transform().position() + Vector3{0, UnitShadowController::LIFT, 0});
    shadow->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
    shadow->AddComponent<BlobShadow>();
    auto* follow = hero.AddComponent<UnitShadowController>();
    follow->shadowProjection = &shadow->transform();
    follow->maxDistance = 5;
    follow->targetLayer = Layers::GetMask({"Ground"});
    follow->followGround = true;
    hero.AddComponent<UnitHeightCheck>();
    Ref<PlayerEffects> effects = hero.AddComponent<PlayerEffects>();
    effects->smokeEffect = "Smoke";
    GameEventListener::Listen(HERO_START_JUMP, [effects] {
        if (effects) effects->PlaceSmoke();
    });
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

GameManager* StageBuilder::BuildManagers() {
    auto* ranking = SceneObject::Create("RankingManager")->AddComponent<RankingManager>();
    SceneObject::Create("CollectableManager")->AddComponent<CollectableManager>();
    // A stage drawn in its own colours has no handler, so the world's look never reaches it.
    PatternHandler* look = nullptr;
    if (!stage_.bypassPattern && StageScenery::enabled) look = SceneObject::Create("PatternHandler")->AddComponent<PatternHandler>();
    auto* gm = SceneObject::Create("GameManager")->AddComponent<GameManager>();
    gm->patternHandler = look;
    gm->levelData = Thresholds();
    gm->levels = WorldDataScriptableObject::GetWorldData();
    TutorialManager* tutorial = BuildTutorial();
    if (tutorial) tutorial->gameManager = gm;
    gm->tutorial = tutorial;
    SceneObject::Create("Developer overlay")->AddComponent<StageDevOverlay>()->hero = hero_;
    ConnectManager(*gm);
    HandOverManager(*gm);
    BuildHud(*ranking, *gm);
    return gm;
}

// What the manager reaches around the stage: the run's background effects, analytics and menu.
void StageBuilder::ConnectManager(GameManager& manager) {
    manager.handCameraToBackground = StageScenery::HandCameraToBackground;
    manager.reportLevel = [](const std::string& eventName, const LevelReport& report) {
        if (report.steps >= 0 && report.jumps >= 0)
            AnalyticsDispatcher::DispatchLevelResult(eventName, report.levelName, report.stage, report.world,
                                                     static_cast<int>(report.rank), report.steps, report.jumps);
        else
            AnalyticsDispatcher::DispatchAnalyticsEvent(eventName, report.levelName, report.stage, report.world,
                                                        static_cast<int>(report.rank));
    };
    manager.setMenuState = [](MenuState state) { MenuManager::menuState = state; };
}

void StageBuilder::HandOverManager(GameManager& manager) {
    for (EndLevel* goal : goals_) goal->stageFlow = &manager;
    for (InitialPoint* start : starts_) start->stageFlow = &manager;
    hero_->stageFlow = &manager;
    if (auto* controls = hero_->GetComponent<UnitAnimationListener>()) controls->stageFlow = &manager;
}

// The HUD; a fall plays the failure banner, which restarts the stage when it has faded.
void StageBuilder::BuildHud(RankingManager& ranking, GameManager& manager) {
    LoaderScene::BuildTransition();  // for a run that starts here; the run's first stays
    StageHud::Parts hud = StageHud::Build();
    if (framing_) {
        Ref<HudLayout> layout = hud.layout;
        framing_->freeAreas = [layout] { return layout ? layout->FreeAreas() : std::vector<ScreenArea>{}; };
    }
    SkinContent::BuildAnnouncement(hud.results);  // a skin earned at the goal is told of on the results
    ranking.rankingDisplay = hud.rankPanel;
    manager.hudManager = hud.hud;
    hud.hud->gameManager = &manager;
    if (hud.hud->playerInterface) hud.hud->playerInterface->stageFlow = &manager;
    if (hud.hud->resultsPanel) hud.hud->resultsPanel->stageFlow = &manager;
    hud.failBanner->GetComponent<FailSequence>()->stageFlow = &manager;
    for (ScreenInputController* layout : {hud.hud->screenInputBase, hud.hud->screenInputTilted})
        if (layout) layout->stageFlow = &manager;
    hero_->onFallEvent = GameEvent::GetEvent(HERO_FELL);
    hero_->restartAfterFall = false;
    Ref<SceneObject> banner = hud.failBanner;
    GameEventListener::Listen(HERO_FELL, [banner] {
        if (banner) banner->SetActive(true);
    });
}

// The stage file names its tutorial by id; the catalogue's stages are checked to name real ones.
TutorialManager* StageBuilder::BuildTutorial() const {
    if (stage_.tutorial.empty()) return nullptr;
    auto tutorial = Resources::Load<const TutorialData>(TutorialData::ResourceName(stage_.tutorial));
    if (!tutorial) {
        Log::Warning("content", "the stage '" + stage_.name + "' names the tutorial '" + stage_.tutorial +
                                    "', which does not exist; it plays without one");
        return nullptr;
    }
    const std::shared_ptr<const PatternData> look = WorldLook();
    return TutorialBuilder::Build(*tutorial, pieces_->WarpPairs(), look.get());
}

// The look the game manager will dress the stage in when it starts (the world's under the
// catalogue's cursor), or none for a stage drawn in its own colours.
std::shared_ptr<const PatternData> StageBuilder::WorldLook() const {
    if (stage_.bypassPattern || !StageScenery::enabled) return nullptr;
    return PatternHandler::ForCurrentStage(WorldDataScriptableObject::GetWorldData());
}

// The opening show: platforms and pickables rise when the stage starts, and the hero's controls come
// on once both shows have ended.
void StageBuilder::BuildShow() {
    SceneObject* show = SceneObject::Create("Opening show");
    auto* platforms = show->AddComponent<StartPlatforms>();
    auto [col, row] = stage_.FindStart();
    platforms->moveTo = CellTop(col, row).y;
    // Brisk, so the next stage is in the player's hands about a second after the results.
    platforms->animationTime = 0.5f;
    platforms->startRangeDelay = 0.05f;
    platforms->endRangeDelay = 0.25f;
    platforms->playerDelay = 0.4f;
    platforms->AllPlatformsAnimationStarted = GameEvent::GetEvent(PLATFORMS_SHOW_STARTED);
    platforms->AllPlatformsAnimationCompleted = GameEvent::GetEvent(PLATFORMS_SHOW_COMPLETED);
    auto* pickables = show->AddComponent<StartPickables>();
    pickables->delay = 0.5f;
    // One after another, but never for longer than a few seconds: a stage of many items would
    // otherwise keep the hero waiting a beat per item.
    pickables->delayBetweenPicks = std::min(0.15f, PICKABLES_SHOW_SECONDS / std::max(1, stage_.PickableCount()));
    pickables->AllPickablesAnimationCompleted = GameEvent::GetEvent(PICKABLES_SHOW_COMPLETED);

    Ref<StartPlatforms> p = platforms;
    Ref<StartPickables> k = pickables;
    Ref<UnitAnimationListener> hero = hero_->GetComponent<UnitAnimationListener>();
    GameEventListener::Listen("LevelStarted", [p, k] {
        if (p && randomSeed) p->SetSeed(*randomSeed);
        if (p) p->PlayAnimation();
        if (k) k->PlayAnimation();
    });
    GameEventListener::Listen(PLATFORMS_SHOW_STARTED, [hero] {
        if (hero) hero->StartAnimation();
    });
    GameEventListener::Listen(PLATFORMS_SHOW_COMPLETED, [hero] {
        if (hero) hero->PlatformEnded();
    });
    GameEventListener::Listen(PICKABLES_SHOW_COMPLETED, [hero] {
        if (hero) hero->PickablesEnded();
    });
    // Slow motion from the moment the goal is reached until the result is in.
    GameEventListener::Listen(GOAL_REACHED, [] { TimeManager::StartBulletTime(); });
    GameEventListener::Listen("LevelFinished", [] { TimeManager::StopBulletTime(); });
}

// The whole stage from the near side, looking down at a slant. The view aims a little beyond the
// stage's middle and stands a little further off, so the far row sits below the HUD's panels along
// the top of the screen instead of under them.
StageBuilder::CameraView StageBuilder::FrameStage(const Vector3& centre, float extent) {
    const Vector3 aim = centre + Vector3{0, 0, AIM_BEYOND * extent};
    return {aim + Vector3{0.12f * extent, 1.05f * extent + 4, -0.95f * extent - 4} * STAND_OFF, aim};
}

// Each cell's cube from its foot to the height of the hero standing on it (of the flag on the goal).
std::vector<Vector3> StageBuilder::FramedPoints() const {
    std::vector<Vector3> points;
    for (int row = 0; row < stage_.rows; ++row)
        for (int col = 0; col < stage_.columns; ++col) {
            const auto& cell = stage_.At(col, row);
            if (cell.kind == Kind::Hole) continue;
            const Vector3 top = CellTop(col, row);
            const float above = cell.kind == Kind::Goal ? 2.3f : 1.8f;
            for (int i = 0; i < 8; ++i)
                points.push_back(top + Vector3{i & 1 ? CELL / 2 : -CELL / 2, i & 2 ? above : -CELL, i & 4 ? CELL / 2 : -CELL / 2});
        }
    return points;
}

void StageBuilder::BuildCameraAndLight() {
    Vector3 centre{(stage_.columns - 1) * CELL / 2, 0, (stage_.rows - 1) * CELL / 2};
    const CameraView view = FrameStage(centre, static_cast<float>(std::max(stage_.columns, stage_.rows)) * CELL);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(view.eye);
    cam->transform().SetRotation(Quaternion::LookRotation(view.aim - view.eye));
    cam->AddComponent<Camera>()->fieldOfView = 38;
    cam->AddComponent<Sky>();
    framing_ = cam->AddComponent<StageFraming>();
    framing_->points = FramedPoints();
    framing_->authoredEye = view.eye;

    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetRotation(Quaternion::LookRotation(Vector3{0.45f, -1.0f, 0.55f}));
    sun->AddComponent<Light>();
}

void StageBuilder::Build(Scene&) {
    RegisterStageAssets();
    BuildCameraAndLight();
    BuildCells();
    SkinContent::BuildManager();  // the run's first stays; this one is for a run that starts here
    BuildHero();
    BuildManagers();
    BuildHistory();
    BuildShow();
    StageScenery::Build(stage_, hero_->gameObject());
}

// Undo, hints and replays follow the scene with the stage's rules.
void StageBuilder::BuildHistory() {
    auto* history = SceneObject::Create("Stage history")->AddComponent<StageHistory>();
    history->stageFile = stage_.fileName;
    if (const WorldDataScriptableObject* worlds = WorldDataScriptableObject::GetWorldData())
        history->place = {worlds->currentWorld, worlds->currentLevel};
    history->rules = std::make_shared<const rules::RulesStage>(BuildStageRules(stage_, history->place));
    history->hero = hero_;
    hero_->moveRules = history;
    HandOverRules(*history);
    objects_.holders.clear();
    for (const auto& [letter, holder] : pieces_->holders()) objects_.holders[letter] = holder;
    objects_.swappers = pieces_->swapperGroup();
    history->objects = objects_;
    auto description = std::make_shared<const StageDescription>(stage_);  // the builder is gone by then
    history->rebuildCell = [description](int column, int row) { return StageBuilder(*description).BuildCell(column, row); };
    Ref<StageHistory> keep = history;
    hero_->onMoveTaken = [keep](char move) {
        if (keep) keep->Record(move);
    };
}

// The pieces that play the end of a turn take its beats from the rules, which number the pieces in
// the order they were built.
void StageBuilder::HandOverRules(StageHistory& history) {
    int piece = 0;
    for (const auto& [letter, object] : pieces_->built()) {
        if (auto* countdown = object->GetComponent<LateEventCountdown>()) {
            countdown->rules = &history;
            countdown->piece = piece;
        }
        if (auto* mover = object->GetComponent<DispatchableEventMover>()) {
            mover->rules = &history;
            mover->piece = piece;
        }
        if (auto* barrier = object->GetComponent<DispatchableEventBarrier>()) {
            barrier->rules = &history;
            barrier->piece = piece;
        }
        ++piece;
    }
}

}  // namespace pobbin
