#include "content/StageScenery.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "content/StageBuilder.hpp"
#include "flow/GameEvent.hpp"
#include "flow/GameEventListener.hpp"
#include "flow/GameManagerHooks.hpp"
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

void OnEvent(const char* eventName, std::function<void()> response) {
    auto* listener = SceneObject::Create(std::string("Scenery on ") + eventName)->AddComponent<GameEventListener>();
    listener->gameEvent = GameEvent::GetEvent(eventName);
    listener->response.push_back(std::move(response));
}

// A cloud: a few soft white puffs, a little see-through so the sky shows in their edges.
SceneObject* MakeCloud(Transform* parent) {
    SceneObject* cloud = SceneObject::Create("Cloud", parent);
    Material puff("Cloud", Color(1, 1, 1, 0.82f));
    puff.transparent = true;
    puff.emission = Color(0.18f, 0.18f, 0.2f);
    const struct {
        Vector3 at;
        float size;
    } puffs[] = {{{0, 0, 0}, 3.2f}, {{2.0f, -0.4f, 0.3f}, 2.4f}, {{-2.1f, -0.5f, -0.2f}, 2.2f}, {{0.9f, 0.9f, 0.1f}, 2.0f}};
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
    if (!Resources::HasPrefab(CLOUD_TEMPLATE)) Resources::RegisterPrefab(CLOUD_TEMPLATE, MakeCloud);
}

void StageScenery::BuildClouds(const StageDescription& stage) {
    RegisterCloud();
    // Beneath the platforms and beyond them, drifting across the view from left to right, so they
    // pass behind the stage and never cover a cell.
    const float width = static_cast<float>(stage.columns) * 2, depth = static_cast<float>(stage.rows) * 2;
    SceneObject* spawner = SceneObject::Create("Cloud spawner");
    spawner->transform().SetPosition({-30, -14, depth + 6 + std::max(width, depth) * 0.3f});
    spawner->transform().SetRotation(Quaternion::LookRotation({1, 0, 0}));
    auto* clouds = spawner->AddComponent<CloudSpawner>();
    clouds->spread = 10;
    clouds->cloudTemplates.assign(CLOUD_COUNT, CLOUD_TEMPLATE);
    if (StageBuilder::randomSeed) clouds->SetSeed(*StageBuilder::randomSeed);
}

void StageScenery::BuildReactions(SceneObject& hero) {
    Ref<HandleScale> squash = hero.AddComponent<HandleScale>();
    OnEvent(StageBuilder::HERO_END_MOVEMENT, [squash] {
        if (squash) squash->Shake();
    });
    Ref<ShakeTransform> nudge = SceneObject::Create("Camera nudge")->AddComponent<ShakeTransform>();
    nudge->duration = 0.2f;
    nudge->strength = 0.12f;
    OnEvent(StageBuilder::HERO_BONK, [nudge] {
        if (nudge) nudge->ShakeCamera();
    });
    BGEffectCanvas::Ensure();
    GameManagerHooks::handCameraToBackground = [] {
        if (BGEffectCanvas::instance) BGEffectCanvas::instance->SetMainCamera(Object::FindWithTag("MainCamera"));
    };
    OnEvent(StageBuilder::GOAL_REACHED, [] {
        if (BGEffectCanvas::instance) BGEffectCanvas::instance->Highlight();
    });
}

void StageScenery::Build(const StageDescription& stage, SceneObject& hero) {
    if (!enabled) return;
    BuildClouds(stage);
    BuildReactions(hero);
}

}  // namespace pobbin
