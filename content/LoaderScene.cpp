#include "content/LoaderScene.hpp"

#include "audio/GameSounds.hpp"
#include "audio/SoundManager.hpp"
#include "content/SkinContent.hpp"
#include "content/UiParts.hpp"
#include "flow/LoadScreen.hpp"
#include "flow/SceneTransition.hpp"
#include "flow/TransitionStripe.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

namespace {
constexpr int STRIPES = 5;
}  // namespace

void LoaderScene::BuildTransition() {
    if (SceneTransition::instance) return;  // the run's first one stays in charge
    SceneObject* root = ui::ScreenCanvas("Scene transition", 100);
    for (int i = 0; i < STRIPES; ++i) {
        // Bands across the screen, top to bottom, each filling from the right.
        SceneObject* band = SceneObject::Create("Stripe " + std::to_string(i + 1), &root->transform());
        RectTransform& rt = RectTransform::Of(*band);
        const float top = 1 - static_cast<float>(i) / STRIPES, bottom = 1 - static_cast<float>(i + 1) / STRIPES;
        rt.SetAnchors({0, bottom}, {1, top});
        rt.SetSizeDelta({0, 1});  // a pixel of overlap, so no seam shows between the bands
        auto* image = band->AddComponent<Image>();
        const float shade = i % 2 == 0 ? 1.0f : 0.9f;
        image->color = Color(ui::INK.r * shade + 0.12f, ui::INK.g * shade + 0.14f, ui::INK.b * shade + 0.22f, 1);
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        image->SetFillAmount(0);
        image->raycastTarget = false;
        auto* stripe = band->AddComponent<TransitionStripe>();
        stripe->duration = 0.14f;
        stripe->image = image;
    }
    // Last, so the stripes are all there when it collects them.
    SceneObject* holder = SceneObject::Create("Transition", &root->transform());
    auto* transition = holder->AddComponent<SceneTransition>();
    transition->onCover.AddListener([] { SoundManager::PlayEffectIfAny(GameSounds::TRANSITION_COVER); });
    transition->onUncover.AddListener([] { SoundManager::PlayEffectIfAny(GameSounds::TRANSITION_UNCOVER); });
}

void LoaderScene::Build(const std::string& nextScene) {
    BuildTransition();
    SkinContent::BuildManager();  // restores the saved skins and checks for new ones as the run starts
    SceneObject* root = ui::ScreenCanvas("Loading screen", 0);
    ui::Fill(*root, "Background")->AddComponent<Image>()->color = Color::FromBytes(0xC9, 0xE4, 0xF6);
    ui::Label(*root, "Title", {0.5f, 0.5f}, {0, 60}, {800, 120}, "Pobbin", 96);
    ui::Label(*root, "Loading", {0.5f, 0.5f}, {0, -30}, {800, 40}, "Loading...", 28);
    Image* track = ui::Card(*root, "Bar", {0.5f, 0.5f}, {0, -90}, {520, 28}, ui::PAPER, 14);
    auto* bar = ui::Fill(track->gameObject(), "Progress")->AddComponent<Image>();
    bar->color = ui::ACCENT;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0);
    auto* load = SceneObject::Create("Loader")->AddComponent<LoadScreen>();
    load->progressionBar = bar;
    load->nextScene = nextScene;
}

}  // namespace pobbin
