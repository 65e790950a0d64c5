/*
 * Adds a stage's decoration: a spawner that drifts clouds below the platforms, and listeners that
 * answer game events with movement or a flash. Build sets up both once, and after that the events
 * drive the reactions. Handing over the camera is a separate step that relies on the background
 * canvas already existing.
 */
#include "content/StageScenery.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "content/StageBuilder.hpp"
#include "core/GameEventListener.hpp"
#include "platform/Object.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "presentation/BGEffectCanvas.hpp"
#include "presentation/CloudSpawner.hpp"
#include "presentation/HandleScale.hpp"
#include "presentation/ShakeTransform.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

namespace {

// A cloud: a few soft white puffs, a little see-through so the sky shows in their edges.
SceneObject* MakeCloud(Transform* parent) {
    SceneObject* cloud = SceneObject::Create("Cloud", parent);
    Material puff("Cloud", Color(1, 1, 1, 0.82f));
    puff.transparent = true;
    puff.emission = Color(0.18f, 0.18f, 0.2f);
    // With a sphere one unit across, the middle puff reaches x = 1.6 and the right one starts at
    // 2.0 - 1.2 = 0.8, so they overlap and read as one cloud.
    const struct {
        Vector3 at;
        float size;
    } puffs[] = {{{0, 0, 0}, 3.2f}, {{2.0f, -0.4f, 0.3f}, 2.4f}, {{-1.9f, -0.5f, -0.2f}, 2.2f}};
    for (const auto& p : puffs) {
        SceneObject* o = SceneObject::Create("Puff", &cloud->transform());
        o->transform().SetLocalPosition(p.at);
        o->transform().SetLocalScale({p.size, p.size * 0.7f, p.size});
        o->AddComponent<MeshRenderer>(MeshFactory::Sphere(), puff);
    }
    return cloud;
}

}  // namespace

void StageScenery::RegisterCloud() {
    // The prefab outlives a single build, so later stages find it by name and skip this.
    if (!Resources::HasPrefab(CLOUD_TEMPLATE)) Resources::RegisterPrefab(CLOUD_TEMPLATE, MakeCloud);
}

void StageScenery::BuildClouds(const StageDescription& stage) {
    RegisterCloud();
    // Well beneath the platforms, drifting across the view from left to right: seen through the gaps
    // and round the edges of the stage, never in front of a cell.
    const float depth = static_cast<float>(stage.rows) * 2;
    SceneObject* spawner = SceneObject::Create("Cloud spawner");
    // The depth follows the stage: 10 rows give 20, so the spawner sits at z = 18, behind the
    // middle row.
    spawner->transform().SetPosition({-30, -22, depth * 0.5f + 8});
    // Forward becomes +x, which carries clouds from x = -30 across the stage.
    spawner->transform().SetRotation(Quaternion::LookRotation({1, 0, 0}));
    auto* clouds = spawner->AddComponent<CloudSpawner>();
    clouds->spread = 10;
    clouds->cloudTemplates.assign(CLOUD_COUNT, CLOUD_TEMPLATE);
    // A fixed seed for the stage also fixes the clouds, so a seeded run can be repeated.
    if (StageBuilder::randomSeed) clouds->SetSeed(*StageBuilder::randomSeed);
}

void StageScenery::BuildReactions(SceneObject& hero) {
    // The listeners hold a Ref and test it at every event, because an event may come after the
    // object is gone.
    Ref<HandleScale> squash = hero.AddComponent<HandleScale>();
    GameEventListener::Listen(StageBuilder::HERO_END_MOVEMENT, [squash] {
        if (squash) squash->Shake();
    });
    Ref<ShakeTransform> nudge = SceneObject::Create("Camera nudge")->AddComponent<ShakeTransform>();
    nudge->duration = 0.2f;
    nudge->strength = 0.12f;
    GameEventListener::Listen(StageBuilder::HERO_BONK, [nudge] {
        if (nudge) nudge->ShakeCamera();
    });
    // The canvas must exist before the goal event or the camera handover, as both do nothing
    // without it. The listener looks up the instance when the event comes instead of keeping one
    // from now.
    BGEffectCanvas::Ensure();
    GameEventListener::Listen(StageBuilder::GOAL_REACHED, [] {
        if (BGEffectCanvas::instance) BGEffectCanvas::instance->Highlight();
    });
}

void StageScenery::HandCameraToBackground() {
    if (BGEffectCanvas::instance) BGEffectCanvas::instance->SetMainCamera(Object::FindWithTag("MainCamera"));
}

void StageScenery::Build(const StageDescription& stage, SceneObject& hero) {
    // When off, this also skips the listeners and the canvas, so the events get no reaction from
    // here.
    if (!enabled) return;
    BuildClouds(stage);
    BuildReactions(hero);
}

}  // namespace pobbin
