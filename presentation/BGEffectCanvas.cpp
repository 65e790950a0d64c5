/*
 * Keeps a single flash canvas alive across scenes and fades its opacity up and down on request.
 * Ensure builds it fully transparent, SetMainCamera must then supply a camera, and only after that
 * does Highlight show anything.
 */
#include "presentation/BGEffectCanvas.hpp"

#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/MotionSettings.hpp"

namespace pobbin {

void BGEffectCanvas::Awake() {
    // The reference counts as empty once its object is gone, so a new copy can then take over.
    if (instance && instance.Get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(&gameObject());
}

void BGEffectCanvas::SetMainCamera(SceneObject* camera) {
    if (!camera) return;
    mainCamera_ = camera;
    if (auto* canvas = gameObject().GetComponent<Canvas>()) {
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
    }
}

void BGEffectCanvas::Highlight() {
    if (!mainCamera_ || !group || MotionSettings::Reduced()) return;
    // Stops a flash still in progress, so two sequences do not both write the opacity.
    sequence_.Cancel();
    // The lambdas hold their own reference and test it on each call, as the group may be destroyed
    // during the fade.
    Ref<CanvasGroup> g = group;
    auto get = [g] { return g ? g->alpha() : 0.0f; };
    auto set = [g](float a) {
        if (g) g->SetAlpha(a);
    };
    sequence_ = Sequence::Create(this);
    sequence_.Then(Tweens::FloatTo(group, get, set, maxAlpha, enterDuration))
        .Then(Tweens::FloatTo(group, get, set, 0.0f, exitDuration));
}

BGEffectCanvas* BGEffectCanvas::Ensure() {
    if (instance) return instance.Get();
    SceneObject* root = SceneObject::Create("BGEffectCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = -10;  // under every panel and the HUD
    auto* g = root->AddComponent<CanvasGroup>();
    g->SetAlpha(0);
    SceneObject* flash = SceneObject::Create("Flash", &root->transform());
    RectTransform& rt = RectTransform::Of(*flash);
    // Anchored to all four corners with no extra size, the image follows the size of the canvas.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    auto* image = flash->AddComponent<Image>();
    image->color = Color(1, 0.98f, 0.9f, 1);
    image->raycastTarget = false;  // a flash never swallows a tap
    auto* effect = root->AddComponent<BGEffectCanvas>();
    // Set after AddComponent, which works because Awake does not use the group.
    effect->group = g;
    return effect;
}

}  // namespace pobbin
