#include "content/StageHud.hpp"

#include <memory>

#include "content/GameAssets.hpp"
#include "content/HudSprites.hpp"
#include "content/TutorialBuilder.hpp"
#include "content/UiParts.hpp"
#include "core/GameEvent.hpp"
#include "flow/HUDManager.hpp"
#include "flow/PlayerInterface.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "input/ScreenInputController.hpp"
#include "platform/Object.hpp"
#include "presentation/HudLayout.hpp"
#include "presentation/MedalShine.hpp"
#include "presentation/SongBannerSpot.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "flow/ObjectListActivator.hpp"
#include "stages/IconSpritesScriptableObject.hpp"

namespace pobbin {

namespace {
constexpr Vector2 TOP_LEFT{0, 1}, TOP_RIGHT{1, 1}, CENTRE{0.5f, 0.5f}, LEFT{0, 0.5f};
constexpr float MARGIN = 24;
constexpr float COLUMN = 140;        // one count column (steps or jumps) at label size
constexpr float MEDAL_COLUMN = 176;  // one limit column: "max jumps" at label size
constexpr Vector2 TITLE_SIZE{330, 112};
constexpr float TITLE_TOP = 20;
const Color CAPTION = Color::FromBytes(0x55, 0x58, 0x6E);

// Steps and jumps share a panel layout: a caption over a number.
Text* CountColumn(SceneObject& panel, const std::string& name, float x, const std::string& caption, float numberSize,
                  float width = COLUMN) {
    SceneObject* column = ui::Element(panel, name, LEFT, {x, 0}, {width, 84});
    ui::Label(*column, "Caption", {0.5f, 1}, {0, -2}, {width, 34}, caption, 28, CAPTION);
    return ui::Label(*column, "Value", {0.5f, 0}, {0, 0}, {width, 48}, "0", numberSize, ui::INK);
}
}  // namespace

StageHud::Parts StageHud::Build() {
    HudSprites::Register();
    GameEvent::Declare(ui::BUTTON_PRESSED);
    Parts parts;
    SceneObject* root = ui::ScreenCanvas("HUD", 10);
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* hud = root->AddComponent<HUDManager>();
    parts.hud = hud;
    BuildScreenInputs(*root, *hud);
    BuildTopBar(*root, *hud, parts);
    BuildCounters(*root, *hud, parts);
    parts.failBanner = BuildFailBanner(*root);
    BuildPausePanel(*root, *hud);
    parts.results = BuildResultsPanel(*root, *hud);
    parts.layout = BuildLayout(*root, *hud);
    PlaceSongBanner(*root);
    return parts;
}

void StageHud::PlaceSongBanner(SceneObject& canvas) {
    // The run's song banner would cover the board in its corner. Wide it waits under the title
    // card, in the band the cards keep clear above the board; upright no band is left, so it covers
    // the title card for its few seconds, the one card play can do without.
    auto* spot = canvas.AddComponent<SongBannerSpot>();
    spot->scaledAs = canvas.GetComponent<CanvasScaler>();
    spot->wide = SongBannerSpot::Place{false, TITLE_TOP + TITLE_SIZE.y + 16, 420, 96};
    spot->tall = SongBannerSpot::Place{false, TITLE_TOP, 420, TITLE_SIZE.y};
    spot->sortingOrder = TutorialBuilder::SORTING_ORDER - 5;  // over the HUD, under a tutorial's card
}

void StageHud::BuildTopBar(SceneObject& canvas, HUDManager& hud, Parts&) {
    // The stage and, under it, the world it belongs to.
    Image* title = ui::Card(canvas, "Title", TOP_LEFT, {MARGIN, -TITLE_TOP}, TITLE_SIZE, ui::PAPER, 20);
    hud.stageDisplay = ui::Label(title->gameObject(), "Stage", {0.5f, 1}, {0, -6}, {310, 62}, "Stage", 48, ui::INK);
    hud.worldNameDisplay = ui::Label(title->gameObject(), "World", {0.5f, 0}, {0, 8}, {310, 38}, "", 28, CAPTION);
    hud.pauseSprite = Sprite::Load("Pause");
    hud.resumeSprite = Sprite::Load("Resume");
    Ref<HUDManager> self = &hud;
    ui::IconButton(canvas, "Pause", TOP_RIGHT, {-MARGIN, -20}, 80, "Pause", [self] {
        if (self) self->TogglePausePanel();
    }, &hud.pauseIcon);
    // The tutorial button's slot, left of the pause button; hidden on stages without a tutorial.
    // It shows a question mark: the help everyone knows (a sparkle there read as "add").
    Image* icon = nullptr;
    hud.tutorialButton = ui::IconButton(canvas, "Tutorial", TOP_RIGHT, {-MARGIN - 96, -20}, 80, "", nullptr, &icon);
    icon->gameObject().SetActive(false);
    ui::Label(icon->transform().parent()->gameObject(), "Mark", {0.5f, 0.5f}, {0, 2}, {80, 80}, "?", 46, Color::White());
}

void StageHud::BuildCounters(SceneObject& canvas, HUDManager& hud, Parts& parts) {
    // Left of the pause and tutorial buttons: the counts so far.
    Image* counts = ui::Card(canvas, "Counters", TOP_RIGHT, {-MARGIN - 192, -20}, {2 * COLUMN + 16, 88}, ui::PAPER, 20);
    SceneObject& holder = ui::Holder(*counts);
    auto* ui = holder.AddComponent<PlayerInterface>();
    hud.playerInterface = ui;
    ui->movesDisplay = CountColumn(counts->gameObject(), "Steps", 8, "steps", 40);
    ui->jumpsDisplay = CountColumn(counts->gameObject(), "Jumps", 8 + COLUMN, "jumps", 40);
    ui->movementCountPanel = &RectTransform::Of(holder);
    ui->mcpOriginalWidth = 2 * COLUMN + 16;
    ui->mcpReducedWidth = COLUMN + 16;
    auto* jumpColumns = holder.AddComponent<ObjectListActivator>();
    jumpColumns->sceneObjects.push_back(&ui->jumpsDisplay->transform().parent()->gameObject());
    RankingCountDisplay* rank = BuildRankPanel(canvas, holder);
    ui->rankingCountPanel = &RectTransform::Of(rank->gameObject());
    ui->rcpOriginalWidth = 2 * MEDAL_COLUMN + 116;
    ui->rcpReducedWidth = MEDAL_COLUMN + 116;
    parts.rankPanel = rank;
}

HudLayout* StageHud::BuildLayout(SceneObject& canvas, HUDManager& hud) {
    auto* layout = canvas.AddComponent<HudLayout>();
    layout->margin = MARGIN;
    layout->title = Object::Find("Title");
    layout->counters = &hud.playerInterface->movementCountPanel->gameObject();
    layout->medalPanel = &hud.playerInterface->rankingCountPanel->gameObject();
    layout->pause = Object::Find("Pause");
    layout->tutorial = &hud.tutorialButton->gameObject();
    for (ScreenInputController* c : {hud.screenInputBase, hud.screenInputTilted}) layout->controls.push_back(&c->gameObject());
    return layout;
}

RankingCountDisplay* StageHud::BuildMedalCard(SceneObject& parent, const std::string& name, Vector2 anchor,
                                              Vector2 position, const std::string& stepsCaption,
                                              const std::string& jumpsCaption) {
    const float width = 2 * MEDAL_COLUMN + 116;
    Image* card = ui::Card(parent, name, anchor, position, {width, 100}, ui::PAPER, 20);
    SceneObject& holder = ui::Holder(*card);
    SceneObject& face = card->gameObject();
    auto* rank = holder.AddComponent<RankingCountDisplay>();
    rank->panelImage = card;
    rank->goldColor = Color::FromBytes(0xFB, 0xEB, 0xC3);
    rank->silverColor = Color::FromBytes(0xE6, 0xEA, 0xEF);
    rank->bronzeColor = Color::FromBytes(0xF0, 0xDC, 0xC7);
    rank->noneColor = Color::FromBytes(0xDC, 0xDE, 0xE2);
    rank->anchorValue = width + 2 * MARGIN;  // off the right edge and back
    rank->duration = 0.3f;
    rank->iconSprites = MedalIcons();
    rank->noneSprite = Sprite::Load("MedalNone");
    rank->backGlow = ui::Picture(face, "Glow", LEFT, {-8, 0}, {120, 120}, "Glow", Color(1, 0.93f, 0.6f, 0.9f));
    rank->medalDisplay = ui::Picture(face, "Medal", LEFT, {16, 0}, {72, 72}, "MedalGold");
    rank->xMark = &ui::Picture(face, "Cross", LEFT, {28, 0}, {48, 48}, "Cross", Color::FromBytes(0xB2, 0x3A, 0x48))->gameObject();
    SceneObject* sparkles = ui::Element(face, "Sparkles", LEFT, {0, 0}, {104, 96});
    rank->shimmerParticles = sparkles;
    rank->medalAnimator = sparkles->AddComponent<MedalShine>();
    for (Vector2 at : {Vector2{-34, 30}, Vector2{28, 24}, Vector2{18, -30}})
        ui::Picture(*sparkles, "Sparkle", CENTRE, at, {20, 20}, "Sparkle");
    rank->movesDisplay = CountColumn(face, "Steps", 104, stepsCaption, 36, MEDAL_COLUMN);
    rank->jumpsDisplay = CountColumn(face, "Jumps", 104 + MEDAL_COLUMN, jumpsCaption, 36, MEDAL_COLUMN);
    rank->SetValues(-1, -1, Rank::None);
    return rank;
}

RankingCountDisplay* StageHud::BuildRankPanel(SceneObject& canvas, SceneObject& counters) {
    // Under the counters, at the right edge: the medal still reachable and the limits that keep it.
    RankingCountDisplay* rank = BuildMedalCard(canvas, "Medal panel", TOP_RIGHT, {-MARGIN, -124}, Translatable("max steps"), Translatable("max jumps"));
    counters.GetComponent<ObjectListActivator>()->sceneObjects.push_back(&rank->jumpsDisplay->transform().parent()->gameObject());
    return rank;
}

}  // namespace pobbin
