// The awards page of the main menu: the ending awards, then the world discs, three tiles a page.
#include <string>

#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "menus/AwardItem.hpp"
#include "menus/AwardsPanel.hpp"
#include "menus/MenuManager.hpp"
#include "platform/SceneObject.hpp"
#include "progress/AwardsList.hpp"
#include "progress/ScriptableAward.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);
constexpr float TILE_HEIGHT = 128, TILE_GAP = 14;

// Three rows; more than three tiles go in two columns.
AwardItem* MakeTile(SceneObject& page, int index, int total, const char* sprite) {
    const float y = -static_cast<float>(index % 3) * (TILE_HEIGHT + TILE_GAP);
    const bool twoColumns = total > 3;
    const float width = twoColumns ? 600 : 900;
    const float x = twoColumns ? (index < 3 ? -310.0f : 310.0f) : 0.0f;
    Image* card = ui::Card(page, "Award " + std::to_string(index + 1), TOP, {x, y}, {width, TILE_HEIGHT}, ui::PAPER, 24);
    SceneObject& face = card->gameObject();
    auto* item = face.AddComponent<AwardItem>();
    item->glowImage = &ui::Picture(face, "Glow", LEFT, {14, 0}, {108, 108}, "Glow", Color(1, 0.85f, 0.4f, 0.8f))->gameObject();
    item->iconDisplay = ui::Picture(face, "Icon", LEFT, {30, 0}, {76, 76}, sprite);
    item->onSprite = Sprite::Load(sprite);
    item->offSprite = Sprite::Load("MedalNone");
    item->offColor = Color(0.54f, 0.56f, 0.6f, 1);
    item->titleDisplay = ui::Label(face, "Title", {0, 1}, {140, -14}, {width - 390, 44}, "", 32, ui::INK, UiAlignment::MiddleLeft);
    item->descriptionDisplay = ui::Label(face, "Description", {0, 1}, {140, -62}, {width - 390, 36}, "", 22, CAPTION, UiAlignment::MiddleLeft);
    Image* track = ui::Card(face, "Bar", RIGHT, {-30, -24}, {200, 22}, Color(0.17f, 0.18f, 0.26f, 0.15f), 11);
    auto* bar = ui::Fill(track->gameObject(), "Fill")->AddComponent<Image>();
    bar->color = ui::ACCENT;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    item->progressBar = bar;
    item->progressDisplayFront = ui::Label(face, "Progress", RIGHT, {-30, 18}, {200, 40}, "", 30);
    return item;
}

SceneObject* AwardPage(SceneObject& parent, const char* name, const char* heading) {
    SceneObject* page = ui::Element(parent, name, TOP, {0, -110}, {900, 470});
    page->AddComponent<CanvasGroup>();
    ui::Label(*page, "Heading", TOP, {0, 0}, {900, 40}, heading, 28, CAPTION);
    SceneObject* shelf = ui::Element(*page, "Shelf", TOP, {0, -48}, {900, 430});
    (void)shelf;
    page->SetActive(false);
    return page;
}
}  // namespace

void MainMenuScene::BuildAwards(SceneObject& canvas, MenuManager& menu) {
    SceneObject* root = Page(canvas, "Awards page");
    menu.pages[static_cast<std::size_t>(MenuState::Awards)] = root;
    ui::Label(*root, "Title", TOP, {0, -24}, {600, 70}, "Awards", 56);
    auto* panel = root->AddComponent<AwardsPanel>();
    panel->pages.push_back(AwardPage(*root, "Goals", "Endings"));
    panel->pages.push_back(AwardPage(*root, "Discs", "World discs"));
    auto shelfOf = [](SceneObject& page) -> SceneObject& { return page.transform().children()[1]->gameObject(); };
    int goals = 0, discs = 0;
    for (const Award& award : AwardsList::awards()) {
        if (dynamic_cast<const ScriptableAwardGoal*>(award.info)) ++goals;
        if (dynamic_cast<const ScriptableAwardWorldDisc*>(award.info)) ++discs;
    }
    panel->makeGoalTile = [shelfOf, goals](SceneObject& page, int i) { return MakeTile(shelfOf(page), i, goals, "MedalGold"); };
    panel->makeWorldTile = [shelfOf, discs](SceneObject& page, int i) { return MakeTile(shelfOf(page), i, discs, "MedalGold"); };
    Ref<AwardsPanel> self = panel;
    panel->leftButton = &ui::TextButton(*root, "Previous page", LEFT, {20, -40}, {84, 120}, "<", [self] {
        if (self) self->SetPage(-1);
    }, {false, 56})->gameObject();
    panel->rightButton = &ui::TextButton(*root, "Next page", RIGHT, {-20, -40}, {84, 120}, ">", [self] {
        if (self) self->SetPage(+1);
    }, {false, 56})->gameObject();
    BackButton(*root, menu, static_cast<int>(MenuState::Awards));
}

}  // namespace pobbin
